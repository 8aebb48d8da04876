/*
 * Compares SideValue, which takes one side of an equation character by character, with the
 * two-stack evaluation of the calculator. Fixed edge cases and random sides must agree in value
 * and in having none. Further tests cover text that is no side and copies that go on from a shared
 * prefix.
 */
#include "rules/SideValue.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "rules/Calculator.h"

namespace {

// A side can lack a value in two ways: a character is refused on the way, or the text ends too
// early, as 1+ does, and Value is empty.
std::optional<std::int32_t> Evaluate(std::string_view side) {
    SideValue value;
    for (const char c : side) {
        if (!value.Push(c)) {
            return std::nullopt;
        }
    }
    return value.Value();
}

// The two-stack evaluation, for sides of the right shape.
std::optional<std::int32_t> Stacked(std::string_view side) {
    // Just these two errors count as having no value. Another exception would escape and fail the
    // test, so a side of the wrong shape is not mistaken for an overflow.
    try {
        return Calculator::CalcValue(side);
    } catch (const std::out_of_range&) {  // a number beyond 32 bits
    } catch (const std::domain_error&) {  // a division by zero
    }
    return std::nullopt;
}

TEST(SideValue, AgreesWithTheTwoStackEvaluationOnEdgeCases) {
    const char* sides[] = {"7",
                           "-3",
                           "+3",
                           "2-3*4+5",
                           "8/4/2",
                           "9/2*2",
                           "0-7/2",
                           "-7/2",
                           "6/0",
                           "0/0+1",
                           "1+6/0*2",
                           "2147483647",
                           "2147483648",
                           "2147483647+1",
                           "65536*65536",
                           "0000000000000000000007",
                           "99999999999",
                           "2147483647*2*3/4",
                           "-2147483647-1",
                           "12*0/5"};
    for (const char* side : sides) {
        EXPECT_EQ(Evaluate(side), Stacked(side)) << side;
    }
}

// Random sides of the right shape, with long numbers, zeros and all four operators.
TEST(SideValue, AgreesWithTheTwoStackEvaluationOnRandomSides) {
    std::mt19937 random(20240611);
    // Gives a number from 0 to n-1.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 20000; ++round) {
        std::string side;
        if (pick(4) == 0) {
            side += "+-"[pick(2)];
        }
        const int numbers = 1 + pick(5);
        for (int n = 0; n < numbers; ++n) {
            if (n > 0) {
                side += "+-*/"[pick(4)];
            }
            // Most numbers have one to three digits, but one in six draws from one to twelve,
            // enough to pass 2147483647, which has ten.
            const int digits = 1 + (pick(6) == 0 ? pick(12) : pick(3));
            for (int d = 0; d < digits; ++d) {
                // A zero comes up about four times in ten, which makes leading zeros and divisions
                // by zero common.
                side += static_cast<char>('0' + (pick(3) == 0 ? 0 : pick(10)));
            }
        }
        ASSERT_EQ(Evaluate(side), Stacked(side)) << side;
    }
}

// What is not a side has no value, however far it is read.
TEST(SideValue, TextThatIsNoSideHasNoValue) {
    for (const char* text : {"", "+", "-", "1+", "1*", "+-1", "--1", "1++2", "1*-2", "*1", "/2",
                             "1=1", "1 2", "1a", "=", "12+3/"}) {
        EXPECT_EQ(Evaluate(text), std::nullopt) << text;
    }
}

// A prefix read once serves every way it goes on.
TEST(SideValue, ACopyGoesOnFromTheSharedPrefix) {
    SideValue prefix;
    for (const char c : std::string_view("12*3")) {
        ASSERT_TRUE(prefix.Push(c));
    }
    // The copies part ways after 12*3. With a further digit the last number becomes 34, so times
    // gives 12*34=408 and the product cannot be fixed before the number ends. With a plus it is
    // complete, so plus gives 36+4=40. The prefix keeps its own 36.
    SideValue times = prefix;
    SideValue plus = prefix;
    ASSERT_TRUE(times.Push('4'));
    ASSERT_TRUE(plus.Push('+'));
    ASSERT_TRUE(plus.Push('4'));
    EXPECT_EQ(times.Value(), 12 * 34);
    EXPECT_EQ(plus.Value(), 12 * 3 + 4);
    EXPECT_EQ(prefix.Value(), 36);
}

}  // namespace
