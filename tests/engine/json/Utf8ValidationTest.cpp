/*
 * Runs the UTF-8 check over two tables of byte strings, one it must accept and one it must refuse,
 * and prints the text that breaks an expectation.
 */
#include "engine/json/Utf8Validation.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(Utf8, AcceptsWellFormedAndRefusesEveryKindOfMalformedText) {
    using namespace std::string_view_literals;
    // The escaped multi-byte entries sit on the edges of ranges: U+0080, U+07FF, U+0800, U+D7FF,
    // U+E000, U+10000 and U+10FFFF. The sv suffix carries the length, so "\0"sv is one NUL byte;
    // built from a plain pointer it would be empty.
    const std::string_view good[] = {
        ""sv,
        "plain"sv,
        "第1关 移动一根火柴"sv,
        "\0"sv,
        "\x7f"sv,
        "\xc2\x80"sv,
        "\xdf\xbf"sv,
        "\xe0\xa0\x80"sv,
        "\xed\x9f\xbf"sv,
        "\xee\x80\x80"sv,
        "\xf0\x90\x80\x80"sv,
        "\xf4\x8f\xbf\xbf"sv,
    };
    for (auto text : good) {
        EXPECT_TRUE(Engine::IsValidUtf8(text)) << testing::PrintToString(std::string(text));
    }
    const std::string_view bad[] = {
        "\x80"sv,              // stray continuation
        "\xc0\xaf"sv,          // overlong '/'
        "\xc1\xbf"sv,          // overlong
        "\xe0\x9f\xbf"sv,      // overlong three-byte form
        "\xed\xa0\x80"sv,      // surrogate
        "\xf0\x8f\xbf\xbf"sv,  // overlong four-byte form
        "\xf4\x90\x80\x80"sv,  // beyond U+10FFFF
        "\xf5\x80\x80\x80"sv,  // no such lead byte
        "\xff"sv,
        "\xe4\xb8"sv,  // cut short
        "ok\xe4"sv,
        "\xe4\x41\x80"sv,  // continuation expected
    };
    for (auto text : bad) {
        EXPECT_FALSE(Engine::IsValidUtf8(text)) << testing::PrintToString(std::string(text));
    }
}

}  // namespace
