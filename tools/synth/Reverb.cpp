/*
 * Adds a reverberated copy of a mono signal to two outputs. The input passes a pre-delay and a low
 * cut, then the same sample goes to a left and a right bank, where Run sums parallel combs and
 * smears the result through allpasses in series. All state persists between calls.
 */
#include "tools/synth/Reverb.h"

#include <cmath>
#include <numbers>

namespace {

// Comb and allpass lengths in milliseconds: spread out and without common factors, so their
// echoes do not line up into a pitched ring.
constexpr double CombMs[] = {25.31, 26.93, 28.97, 30.71, 32.29, 33.91, 35.37, 36.67};
constexpr double AllpassMs[] = {8.93, 6.71, 4.37, 2.29};
constexpr double StereoSpreadMs = 0.53;
constexpr float AllpassGain = 0.55f;

// At 44100 Hz, 25.31 ms becomes 1116 samples. The minimum of one means no delay line is empty,
// which the index wrapping relies on.
std::size_t Samples(double ms, int rate) {
    return static_cast<std::size_t>(std::max(1.0, std::round(ms * 0.001 * rate)));
}

}  // namespace

Reverb::Reverb(const ReverbSettings& settings, int rate)
    : feedback(static_cast<float>(0.7 + 0.28 * settings.size)),
      damp(static_cast<float>(0.5 * settings.damp)),
      level(static_cast<float>(settings.level)),
      predelay(Samples(settings.predelay * 1000.0, rate), 0.0f) {
    // A gentle low cut on the way in keeps the bass out of the tail.
    lowCut = static_cast<float>(std::exp(-2.0 * std::numbers::pi * 180.0 / rate));
    // The right side's lines are each 0.53 ms longer than their left counterparts.
    for (int s = 0; s < 2; ++s) {
        for (double ms : CombMs) {
            sides[s].combs.push_back({std::vector<float>(Samples(ms + s * StereoSpreadMs, rate))});
        }
        for (double ms : AllpassMs) {
            sides[s].allpasses.push_back(
                {std::vector<float>(Samples(ms + s * StereoSpreadMs, rate))});
        }
    }
}

float Reverb::Run(Side& side, float in) {
    float sum = 0.0f;
    for (Comb& comb : side.combs) {
        const float out = comb.line[comb.at];
        // The low-pass sits inside the loop, so high frequencies fade faster with each pass.
        comb.store = out * (1.0f - damp) + comb.store * damp;
        comb.line[comb.at] = in + comb.store * feedback;
        comb.at = comb.at + 1 == comb.line.size() ? 0 : comb.at + 1;
        sum += out;
    }
    // The factor is one over the eight combs and must change with their number.
    float value = sum * 0.125f;
    for (Allpass& pass : side.allpasses) {
        const float delayed = pass.line[pass.at];
        // Using the same gain here and in the line below keeps all frequencies equally loud.
        const float out = delayed - AllpassGain * value;
        pass.line[pass.at] = value + AllpassGain * out;
        pass.at = pass.at + 1 == pass.line.size() ? 0 : pass.at + 1;
        value = out;
    }
    return value;
}

void Reverb::Process(std::span<const float> in, std::span<float> left, std::span<float> right) {
    for (std::size_t n = 0; n < in.size(); ++n) {
        const float delayed = predelay[predelayAt];
        predelay[predelayAt] = in[n];
        predelayAt = predelayAt + 1 == predelay.size() ? 0 : predelayAt + 1;
        lowCutState = lowCutState * lowCut + delayed * (1.0f - lowCut);
        // Subtracting the low-passed signal leaves what lies above roughly 180 Hz.
        const float input = delayed - lowCutState;
        left[n] += level * Run(sides[0], input);
        right[n] += level * Run(sides[1], input);
    }
}
