#pragma once

#include <cstdint>

// A small seeded generator (splitmix64). The renderer uses it instead of <random> so that a score
// renders to the same samples with every standard library.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next() {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }

    // A seed for an independent stream, derived from this seed and a number.
    static std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
        Noise noise(seed ^ (value * 0xD1B54A32D192ED03ULL));
        return noise.Next();
    }

private:
    std::uint64_t state;
};
