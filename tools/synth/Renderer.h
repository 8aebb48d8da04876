#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Score.h"

struct StereoBuffer {
    int rate = 44100;
    std::vector<float> left;
    std::vector<float> right;

    std::size_t Frames() const { return left.size(); }
};

// Sample frames of the rendered score: its bars and then its tail.
std::int64_t RenderedFrames(const Score& score, int rate);

// The whole track: every note through its instrument, the echo and the reverb, faded in over a
// few milliseconds and out over the tail, with its peak at the score's level. The same score and
// rate always give the same samples.
StereoBuffer RenderScore(const Score& score, int rate);
