#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// A seedable generator of uniformly distributed integers. The bit source is the standard's
// 64-bit Mersenne Twister, whose output the standard fixes, and the range reduction is our
// own, so one seed gives the same numbers on every platform and standard library.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed) : bits(seed) {}

    void Seed(std::uint64_t seed) { bits.seed(seed); }

    // A uniform integer in [minInclusive, maxExclusive). An empty range is std::out_of_range.
    int Range(int minInclusive, int maxExclusive);

    // A uniform non-negative integer below INT_MAX.
    int Next();

    // 64 raw bits.
    std::uint64_t NextBits() { return bits(); }

private:
    std::mt19937_64 bits;
};

}  // namespace Engine
