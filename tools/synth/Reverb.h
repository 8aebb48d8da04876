#pragma once

#include <span>
#include <vector>

#include "tools/synth/Score.h"

// A stereo room: a pre-delay, parallel damped comb filters and a chain of allpass diffusers for
// each side, with slightly different lengths left and right so the tail is wide.
class Reverb {
public:
    Reverb(const ReverbSettings& settings, int rate);

    // Adds the reverberated mono input to left and right (all three the same length).
    void Process(std::span<const float> in, std::span<float> left, std::span<float> right);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<Allpass> allpasses;
    };

    float Run(Side& side, float in);

    float feedback;
    float damp;
    float level;
    std::vector<float> predelay;
    std::size_t predelayAt = 0;
    float lowCut = 0.0f;
    float lowCutState = 0.0f;
    Side sides[2];
};
