#!/usr/bin/env bash
# Renders the game's music from the scores into assets/music/ as Ogg Vorbis and writes the track
# list the game reads. An authoring step: it needs a built matchsticks-synth and oggenc (Debian
# package vorbis-tools); the game and its build use the committed files and need neither.
#
#   tools/synth/render-music.sh [PATH/TO/matchsticks-synth]
#
# Without oggenc, render a WAVE file of any score with
#   matchsticks-synth render tools/synth/scores/NAME.score -o NAME.wav
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."

synth=${1:-build/release/bin/matchsticks-synth}
# Play order of the game's track list.
tracks=(kindling matchbox-waltz slow-embers)
# Vorbis quality 3 (about 112 kbit/s) keeps the soft high partials clean at a size fit for a
# repository; a fixed stream serial number makes the files the same on every run.
quality=3

if [ ! -x "$synth" ]; then
    echo "render-music: $synth not found; build it first (./dev build)" >&2
    exit 1
fi
if ! command -v oggenc >/dev/null; then
    echo "render-music: oggenc not found; install the Debian package vorbis-tools" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p assets/music
scores=()
for name in "${tracks[@]}"; do
    score="tools/synth/scores/$name.score"
    scores+=("$score")
    "$synth" render "$score" -o "$work/$name.wav" >/dev/null
    oggenc --quiet --quality "$quality" --serial 1 -o "assets/music/$name.ogg" "$work/$name.wav"
    echo "render-music: assets/music/$name.ogg"
done
"$synth" tracks --prefix music/ --ext .ogg "${scores[@]}" >assets/music/tracks.json
echo "render-music: wrote ${#tracks[@]} tracks and assets/music/tracks.json"
