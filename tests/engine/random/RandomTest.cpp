/*
 * Tests RandomGenerator and the shared Random on top of three promises: a seed fixes the sequence,
 * results stay at or above min and below max, and values are evenly spread. All generators are
 * seeded, so even the statistical checks give the same result on each run. Draws collects a run of
 * values for the tests that compare or scan whole sequences.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <stdexcept>
#include <vector>

namespace {

using Engine::Random;
using Engine::RandomGenerator;

// The generator is passed by reference and moves on by count draws, so a second call continues the
// sequence.
std::vector<int> Draws(RandomGenerator& generator, int count, int min, int max) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(generator.Range(min, max));
    }
    return values;
}

TEST(RandomGenerator, SameSeedSameSequenceOnEveryPlatform) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    RandomGenerator c(43);
    const auto first = Draws(a, 8, 0, 100);
    EXPECT_EQ(first, Draws(b, 8, 0, 100));
    EXPECT_NE(first, Draws(c, 8, 0, 100));
    // Pinned: the sequence of a seed is part of the engine's contract (replays, level tools).
    EXPECT_EQ(first, (std::vector<int>{75, 63, 75, 13, 90, 9, 57, 37}));
    // Seeding again restarts the sequence from its first value, whatever has been drawn since.
    a.Seed(42);
    EXPECT_EQ(first, Draws(a, 8, 0, 100));
}

TEST(RandomGenerator, StaysInsideEveryRange) {
    struct Case {
        int min;
        int max;
    };
    // The upper bound is exclusive, so {0, 1} can give only 0 and {INT_MAX - 1, INT_MAX} only
    // INT_MAX - 1. For {INT_MIN, INT_MAX} the span is 2^32 - 1, which overflows int if max - min
    // is computed in that type.
    const Case cases[] = {{0, 1},
                          {0, 2},
                          {-5, 5},
                          {-3, -1},
                          {INT_MIN, INT_MAX},
                          {INT_MAX - 1, INT_MAX},
                          {INT_MIN, INT_MIN + 1},
                          {0, INT_MAX}};
    RandomGenerator generator(7);
    for (const auto& c : cases) {
        for (int value : Draws(generator, 2000, c.min, c.max)) {
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
        }
    }
    EXPECT_EQ(generator.Range(9, 10), 9);
}

TEST(RandomGenerator, EmptyRangeIsOutOfRange) {
    RandomGenerator generator(1);
    // With an exclusive upper bound, 0 to 0 holds no value at all, so it throws just as a reversed
    // range does.
    EXPECT_THROW(generator.Range(0, 0), std::out_of_range);
    EXPECT_THROW(generator.Range(5, -5), std::out_of_range);
    EXPECT_THROW(generator.Range(INT_MAX, INT_MIN), std::out_of_range);
}

TEST(RandomGenerator, EveryValueEquallyLikely) {
    // Seeded, so this is exact and never flaky: 60000 draws of a die land within 3% of 10000.
    RandomGenerator generator(2024);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
        // The draw is 1 to 6, and taking 1 away gives an index from 0 to 5.
        ++counts[static_cast<std::size_t>(generator.Range(1, 7) - 1)];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, 10000, 300);
    }
    // A span that is not a power of two and near 2^32 must not favour the lower half.
    int lowerHalf = 0;
    for (int i = 0; i < 20000; ++i) {
        // INT_MIN to -1 makes up 2^31 of the 2^32 - 1 possible values, so about half of the 20000
        // draws should be negative.
        lowerHalf += generator.Range(INT_MIN, INT_MAX) < 0 ? 1 : 0;
    }
    EXPECT_NEAR(lowerHalf, 10000, 300);
}

TEST(Random, SharedGeneratorIsSeedable) {
    // The shared generator keeps its state between tests. Seeding first makes the outcome
    // independent of what was drawn before.
    Random::Seed(99);
    const int a = Random::Range(0, 1000);
    const int b = Random::Range(0, 1000);
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
    EXPECT_THROW(Random::Range(3, 3), std::out_of_range);
}

TEST(RandomGenerator, NextIsNonNegative) {
    RandomGenerator generator(5);
    for (int i = 0; i < 1000; ++i) {
        const int n = generator.Next();
        ASSERT_GE(n, 0);
        // INT_MAX itself is excluded, so a caller can add 1 to the result without overflow.
        ASSERT_LT(n, INT_MAX);
    }
}

}  // namespace
