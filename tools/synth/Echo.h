#pragma once

#include <span>
#include <vector>

#include "tools/synth/Score.h"

// A ping-pong delay: each repeat alternates sides and grows darker through a low-pass in the loop.
class Echo {
public:
    Echo(const EchoSettings& settings, double secondsPerBeat, int rate);

    // Adds the echoes of the mono input to left and right (all three the same length).
    void Process(std::span<const float> in, std::span<float> left, std::span<float> right);

private:
    std::vector<float> lineLeft;
    std::vector<float> lineRight;
    std::size_t at = 0;
    float feedback;
    float tone;
    float stateLeft = 0.0f;
    float stateRight = 0.0f;
};
