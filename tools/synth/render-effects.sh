#!/usr/bin/env bash
# Renders the game's sound effects from their scores (tools/synth/effects/) into assets/sound/
# as 22050 Hz WAVE files, which the mixer plays without a codec. An authoring step: it needs a
# built matchsticks-synth; the game and its build use the committed files.
#
#   tools/synth/render-effects.sh [PATH/TO/matchsticks-synth]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."

synth=${1:-build/release/bin/matchsticks-synth}
if [ ! -x "$synth" ]; then
    echo "render-effects: $synth not found; build it first (./dev build)" >&2
    exit 1
fi
mkdir -p assets/sound
for score in tools/synth/effects/*.score; do
    name=$(basename "$score" .score)
    "$synth" render "$score" -o "assets/sound/$name.wav" --rate 22050
done
