#include "engine/random/RandomGenerator.h"

#include <climits>
#include <stdexcept>

#include "engine/log/Format.h"

namespace Engine {

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        throw std::out_of_range(
            Format("Range: the range [{0}, {1}) is empty", minInclusive, maxExclusive));
    }
    // The span of two ints fits in 32 unsigned bits, so the product below fits in 64 bits.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    // Multiply-and-shift with rejection of the few low products that would bias the result.
    std::uint64_t product = (bits() >> 32) * span;
    std::uint64_t low = product & 0xffffffffu;
    if (low < span) {
        const std::uint64_t threshold = ((std::uint64_t{1} << 32) - span) % span;
        while (low < threshold) {
            product = (bits() >> 32) * span;
            low = product & 0xffffffffu;
        }
    }
    const std::int64_t offset = static_cast<std::int64_t>(product >> 32);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + offset);
}

int RandomGenerator::Next() {
    return Range(0, INT_MAX);
}

}  // namespace Engine
