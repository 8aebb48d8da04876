/*
 * Checks that random codes have the requested length, use digits alone or digits with capital
 * letters, and come back empty when the count is zero or negative.
 */
#include "extras/utility/RandomString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using Tamsel::RandomString;

TEST(RandomString, CodesHaveTheLengthAndAlphabetAsked) {
    for (int count : {1, 6, 64}) {
        const std::string digits = RandomString::GenerateCheckCodeNum(count);
        EXPECT_EQ(digits.size(), static_cast<std::size_t>(count));
        // The parameter is unsigned char because isdigit has undefined behaviour for negative
        // values other than EOF, which a plain char can hold.
        EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](unsigned char c) {
            return std::isdigit(c);
        })) << digits;
        const std::string code = RandomString::GenerateCheckCode(count);
        EXPECT_EQ(code.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](unsigned char c) {
            return std::isdigit(c) || std::isupper(c);
        })) << code;
    }
    // Long codes mix both kinds.
    const std::string code = RandomString::GenerateCheckCode(200);
    // With 200 characters drawn evenly from 36, the chance of no digit at all is (26/36)^200,
    // about 1 in 10^28, so the check does not need a fixed seed.
    EXPECT_TRUE(
        std::any_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); }));
    EXPECT_TRUE(
        std::any_of(code.begin(), code.end(), [](unsigned char c) { return std::isupper(c); }));
}

TEST(RandomString, NoCountNoCode) {
    for (int count : {0, -1, -1000}) {
        EXPECT_EQ(RandomString::GenerateCheckCodeNum(count), "");
        EXPECT_EQ(RandomString::GenerateCheckCode(count), "");
    }
}

}  // namespace
