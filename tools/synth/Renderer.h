#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// The most frames a score renders to: the track is held in memory as four sums of 32-bit
// samples, 16 bytes a frame, so this keeps a render near 160 MiB (226 s at 44100 Hz).
inline constexpr std::int64_t MaxRenderedFrames = 10'000'000;

// Why the score is too long to render at `rate`, or nothing.
std::optional<std::string> RenderRefusal(const Score& score, int rate);

// The whole track: every note through its instrument, the echo and the reverb, faded in over a
// few milliseconds and out over the tail, with its peak at the score's level. The same score and
// rate always give the same samples. A score RenderRefusal refuses is std::length_error.
StereoBuffer RenderScore(const Score& score, int rate);
