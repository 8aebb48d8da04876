#pragma once

#include <cstdint>

#include "engine/random/RandomGenerator.h"

namespace Engine {

// The engine's one shared generator. It is seeded from the system's entropy at first use, so
// every run differs; tests and replays call Seed for a fixed sequence. Main thread only.
class Random {
public:
    // A uniform integer in [minInclusive, maxExclusive). An empty range is std::out_of_range.
    static int Range(int minInclusive, int maxExclusive) {
        return Generator().Range(minInclusive, maxExclusive);
    }

    static void Seed(std::uint64_t seed) { Generator().Seed(seed); }

    static RandomGenerator& Generator();
};

}  // namespace Engine
