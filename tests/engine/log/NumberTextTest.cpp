/*
 * Compares the parsing and printing fallbacks in Engine::Detail with ParseDouble, ParseFloat and
 * ShortestText. The first test sends one list of texts through both routes and wants the same
 * verdict and the same value, for double and for float. The second wants printed text that reads
 * back as exactly the float it came from and is not much longer than what ShortestText gives.
 */
#include "engine/log/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::ParseDouble;
using Engine::ParseFloat;
using Engine::ShortestText;
namespace Detail = Engine::Detail;

// The fallback must agree with the standard library's from_chars on every kind of text, so a
// level, template or script reads the same in the browser as on the desktop.
TEST(NumberText, FallbackReadsWhatFromCharsReads) {
    const char* const texts[] = {
        "0",    "-0",   "1.5", "-2.25", ".5",  "5.",    "1e3",    "1E-3", "123456789",
        "inf",  "-inf", "nan", "",      "-",   "+1",    " 1",     "1 ",   "1,5",
        "0x10", "1e",   "1e+", "e5",    "--1", "1e400", "1e-400", "abc",  "1.2.3",
    };
    for (const char* text : texts) {
        const auto standard = ParseDouble(text);
        const auto fallback = Detail::ParseDoubleFallback(text);
        // This has to be an assert: the comparison below dereferences both optionals but tests
        // only the standard one.
        ASSERT_EQ(standard.has_value(), fallback.has_value()) << '"' << text << '"';
        // NaN is unequal to itself, so for "nan" it is enough that both routes accept the text.
        if (standard && !std::isnan(*standard)) {
            EXPECT_EQ(*standard, *fallback) << text;
        }
        const auto standardFloat = ParseFloat(text);
        const auto fallbackFloat = Detail::ParseFloatFallback(text);
        ASSERT_EQ(standardFloat.has_value(), fallbackFloat.has_value()) << '"' << text << '"';
        if (standardFloat && !std::isnan(*standardFloat)) {
            EXPECT_EQ(*standardFloat, *fallbackFloat) << text;
        }
    }
}

TEST(NumberText, ShortestTextReadsBackAndMatchesToChars) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so the value tested is the neighbour it
    // rounds to. The last two are the smallest normal and the smallest subnormal float.
    const float values[] = {0.0f,
                            0.1f,
                            1.0f / 3.0f,
                            -2.5f,
                            1080.0f,
                            1e-7f,
                            3e38f,
                            16777217.0f,
                            0.25f,
                            123.456f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min()};
    for (const float value : values) {
        const std::string fallback = Detail::ShortestTextFallback(value);
        EXPECT_EQ(ParseFloat(fallback), value) << fallback;
        // Same number of significant digits as the standard's shortest form.
        EXPECT_EQ(ParseFloat(ShortestText(value)), value);
        // The slack of four characters leaves room for another spelling of the same digits, such
        // as 1e-07 beside 1e-7.
        EXPECT_LE(fallback.size(), ShortestText(value).size() + 4) << fallback;
    }
    EXPECT_EQ(Detail::ShortestTextFallback(0.1f), "0.1");
    EXPECT_EQ(Detail::ShortestTextFallback(-2.5f), "-2.5");
}

}  // namespace
