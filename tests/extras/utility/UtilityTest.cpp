/*
 * Checks random orderings, time differences and the decoding of image bytes into a texture. The
 * ordering tests seed the engine's random generator before they count results, so the counts
 * repeat from run to run. The image test encodes its own small PNG in memory through Append and
 * then decodes it, which needs no file on disk.
 */
#include "extras/utility/Utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/image/ImageError.h"
#include "engine/random/Random.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

using Orlin::Utility;

// Takes its own copy to sort. Comparing with 0 to count - 1 catches missing, repeated and
// out-of-range values as well as a wrong length.
bool IsPermutationOf(std::vector<int> values, int count) {
    std::sort(values.begin(), values.end());
    std::vector<int> expected(static_cast<std::size_t>(count));
    std::iota(expected.begin(), expected.end(), 0);
    return values == expected;
}

TEST(Utility, GetRandomSequenceCoversEveryPermutationEvenly) {
    EXPECT_TRUE(Utility::GetRandomSequence(0).empty());
    EXPECT_EQ(Utility::GetRandomSequence(1), std::vector<int>{0});
    EXPECT_THROW(Utility::GetRandomSequence(-1), std::out_of_range);

    Engine::Random::Seed(3);
    std::map<std::vector<int>, int> seen;
    for (int run = 0; run < 6000; ++run) {
        ++seen[Utility::GetRandomSequence(3)];
    }
    ASSERT_EQ(seen.size(), 6u);  // all 3! orders
    for (const auto& [order, count] : seen) {
        EXPECT_TRUE(IsPermutationOf(order, 3));
        // 6000 runs over 6 orders give 1000 each, with a standard deviation of about 29. The
        // margin is tight enough to expose a shuffle that swaps each place with any other: its 27
        // paths give 4 or 5 per order, so about 889 or 1111.
        EXPECT_NEAR(count, 1000, 100) << testing::PrintToString(order);
    }
    EXPECT_TRUE(IsPermutationOf(Utility::GetRandomSequence(100), 100));
}

TEST(Utility, ShufflesKeepEveryElementAndLeaveTheInputAlone) {
    const std::vector<std::string> input{"a", "b", "c", "d", "e", "f", "g"};
    const auto copy = input;
    for (const auto& shuffled : {Utility::RandomSort(input), Utility::GetRandomList(input)}) {
        EXPECT_TRUE(
            std::is_permutation(shuffled.begin(), shuffled.end(), input.begin(), input.end()));
    }
    EXPECT_EQ(input, copy);
    EXPECT_TRUE(Utility::RandomSort(std::vector<int>{}).empty());
    EXPECT_TRUE(Utility::GetRandomList(std::vector<int>{}).empty());

    // Random insertion reaches every order of three too.
    Engine::Random::Seed(5);
    std::map<std::vector<int>, int> seen;
    for (int run = 0; run < 3000; ++run) {
        // This loop asks just that all six orders turn up, not that they are equally frequent.
        ++seen[Utility::RandomSort(std::vector<int>{0, 1, 2})];
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Utility, CalcTimeLagIsSymmetricInMilliseconds) {
    using namespace std::chrono;
    const system_clock::time_point begin{seconds(1'700'000'000)};
    const auto end = begin + milliseconds(1500) + microseconds(250);
    // 1500 ms plus 250 µs is 1500.25 ms: the fraction is kept, and swapping the arguments does not
    // change the sign.
    EXPECT_DOUBLE_EQ(Utility::CalcTimeLag(begin, end), 1500.25);
    EXPECT_DOUBLE_EQ(Utility::CalcTimeLag(end, begin), 1500.25);
    EXPECT_EQ(Utility::CalcTimeLag(begin, begin), 0.0);
    // Below a tick (100 ns) there is nothing to count.
    const steady_clock::time_point start{};
    // 250 ns holds two whole ticks of 100 ns; the remaining 50 ns are dropped, leaving 200 ns, or
    // 0.0002 ms.
    EXPECT_DOUBLE_EQ(Utility::CalcTimeLag(start, start + nanoseconds(250)), 0.0002);
    // Extremes do not overflow.
    const time_point<system_clock, nanoseconds> low{nanoseconds::min()};
    // The two ends lie about 1.8e19 ns apart, twice what a signed 64-bit count can hold, so
    // subtracting them directly would overflow. In milliseconds the span is about 1.8e13, well
    // above the bound below.
    const time_point<system_clock, nanoseconds> high{nanoseconds::max()};
    EXPECT_GT(Utility::CalcTimeLag(low, high), 1.8e12);
    EXPECT_EQ(Utility::CalcTimeLag(low, high), Utility::CalcTimeLag(high, low));
}

// Matches the callback type of stb_image_write. It appends rather than assigns, so the result is
// right however many pieces the data arrives in; context is the vector passed by the caller.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data),
                static_cast<std::uint8_t*>(data) + size);
}

TEST(Utility, ByteToTexture2DTakesThePicturesSize) {
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
    std::vector<std::uint8_t> png;
    // One pixel wide, two high, four channels; the last argument is the row stride in bytes, 1 x
    // 4.
    stbi_write_png_to_func(Append, &png, 1, 2, 4, pixels, 4);
    const Engine::Texture texture = Utility::ByteToTexture2D(png);
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_EQ(texture.Height(), 2);
    // The second pixel is 0, 0, 255, 128. Packed with red in the highest byte and alpha in the
    // lowest it reads 0x0000ff80, so y = 1 is the second row written.
    EXPECT_EQ(texture.Pixel(0, 1), 0x0000ff80u);

    const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'a', 'n',
                                         ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_THROW(Utility::ByteToTexture2D(junk), Engine::ImageError);
    EXPECT_THROW(Utility::ByteToTexture2D({}), Engine::ImageError);
}

}  // namespace
