/*
 * Feeds a mono signal through two circular delay lines that share one index and adds what leaves
 * them to the outputs. Lines, index and filter states persist between calls, so a signal may
 * arrive in blocks.
 */
#include "tools/synth/Echo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Half a beat at 0.5 seconds per beat and 44100 Hz gives 11025 samples; the minimum of one keeps
// the index valid.
Echo::Echo(const EchoSettings& settings, double secondsPerBeat, int rate)
    : lineLeft(static_cast<std::size_t>(
                   std::max(1.0, std::round(settings.beats * secondsPerBeat * rate))),
               0.0f),
      lineRight(lineLeft.size(), 0.0f),
      feedback(static_cast<float>(settings.feedback)),
      tone(static_cast<float>(std::exp(-2.0 * std::numbers::pi * settings.tone / rate))) {}

void Echo::Process(std::span<const float> in, std::span<float> left, std::span<float> right) {
    for (std::size_t n = 0; n < in.size(); ++n) {
        const float outLeft = lineLeft[at];
        const float outRight = lineRight[at];
        stateLeft = stateLeft * tone + outLeft * (1.0f - tone);
        stateRight = stateRight * tone + outRight * (1.0f - tone);
        // The dry signal enters on the left; each repeat crosses to the other side, softer.
        lineLeft[at] = in[n] + feedback * stateRight;
        lineRight[at] = feedback * stateLeft;
        at = at + 1 == lineLeft.size() ? 0 : at + 1;
        left[n] += outLeft;
        right[n] += outRight;
    }
}
