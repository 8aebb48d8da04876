/*
 * Checks the calculator at every stage between a text and its verdict: splitting and rewriting,
 * the operator stack rule, evaluation of one side, judgement of a whole equation, and the way from
 * characters to match codes and back. Most tests walk a table of inputs with the expected result
 * beside each. Evaluation reports a bad side by exception, while the judge turns the same trouble
 * into false, so both views are pinned. The last two tests go beyond tables, one with texts of a
 * million characters and one with random texts that compare two evaluators.
 */
#include "rules/Calculator.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <regex>

#include "engine/log/LogCapture.h"
#include "rules/MatchDef.h"

namespace {

struct JudgeCase {
    const char* equation;
    // False stands for two outcomes alike: sides with different values, as in 3+3=7, and text that
    // is no equation, as in 1+2=3=3 or 1 =1.
    bool right;
};

// Division drops the fraction and equal precedence runs left to right, so 6/4*2 is 1*2=2 and 9/2*2
// is 4*2=8. In the wrapping case with 2147483647 both sides come to -2147483648.
TEST(Calculator, IsRightJudgesEquations) {
    // clang-format off
    const JudgeCase cases[] = {
        {"3+3=6", true},        {"2+3*4=14", true},    {"14=2+3*4", true},   {"12/4=3", true},
        {"03+4=7", true},       {"3+3=7", false},      {"7/2=3", true},      {"2*3/4=1", true},
        {"6/4*2=2", true},      {"-3=0-3", true},      {"-5+3=-2", true},    {"-3=3", false},
        {"+3=3", true},         {"1+2=3=3", false},    {"12=", false},       {"=12", false},
        {"1+=1", false},        {"1++2=3", false},     {"1*-2=-2", false},   {"1=", false},
        {"", false},            {"11", false},         {"123", false},       {"8/4/2=1", true},
        {"9/2*2=8", true},      {"2-3*4+5=-5", true},  {"0=0", true},        {"=", false},
        {"+=+", false},         {"-0=+0", true},       {"1 =1", false},      {"1=1 ", false},
        {"65536*65536=0", true},  // wraps to 0
        {"2147483647+1=0-2147483647-1", true},
        {"2147483648=0", false},  // a number beyond 32 bits has no value
        {"99999999999=1", false},
        {"6/0=0", false},         // a division by zero has no value
        {"0/0=0", false},
        {"1=6/0", false},
        {"00000000000000000007=7", true},  // leading zeros do not make a number too long
    };
    // clang-format on
    for (const auto& c : cases) {
        // The equation is streamed so that a failure inside the loop names its case; the remaining
        // cases still run.
        EXPECT_EQ(Calculator::IsRight(c.equation), c.right) << c.equation;
    }
}

struct ValueCase {
    const char* expression;
    std::int32_t value;
};

// Sums and products wrap at 32 bits at each step, before the next operator sees them. In
// 2147483647*2*3/4 the first product wraps to -2, the next gives -6, and the division gives -1. In
// 0-7/2 the division comes first, so the result is 0-3=-3.
TEST(Calculator, CalcValueWithPrecedenceWrapAndTruncation) {
    const ValueCase cases[] = {
        {"2-3*4+5", -5},
        {"8/4/2", 1},
        {"9/2*2", 8},
        {"7/2", 3},
        {"-5+3", -2},
        {"-3", -3},
        {"+3", 3},
        {"12", 12},
        {"2147483647+1", std::numeric_limits<std::int32_t>::min()},
        {"65536*65536", 0},
        {"0-2147483647-2", std::numeric_limits<std::int32_t>::max()},
        {"2147483647*2*3/4", -1},  // -6/4 truncates toward zero, not down to -2
        {"0-7/2", -3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calculator::CalcValue(c.expression), c.value) << c.expression;
    }
}

TEST(Calculator, CalcValueErrors) {
    // The message is checked as well as the type, which EXPECT_THROW alone cannot do. FAIL leaves
    // the test if nothing was thrown.
    try {
        Calculator::CalcValue("99999999999");
        FAIL() << "a number beyond 32 bits must not parse";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "未知字符 99999999999");
    }
    EXPECT_THROW(Calculator::CalcValue("1+a"), std::out_of_range);
    EXPECT_THROW(Calculator::CalcValue("6/0"), std::domain_error);
    // A missing operand ends in std::logic_error. Both std::out_of_range and std::domain_error
    // derive from it, so this check is wider than the ones above.
    EXPECT_THROW(Calculator::CalcValue(""), std::logic_error);
    EXPECT_THROW(Calculator::CalcValue("+"), std::logic_error);
}

TEST(Calculator, TokensAndRewriting) {
    using Tokens = std::vector<std::string>;
    EXPECT_EQ(Calculator::SplitEquation("12+345"), (Tokens{"12", "+", "345"}));
    EXPECT_EQ(Calculator::SplitEquation("-7"), (Tokens{"-", "7"}));
    EXPECT_EQ(Calculator::SplitEquation(""), Tokens{});
    // A minus at the start or right after an operator gets a 0 put before it, which turns the sign
    // into a subtraction. A minus between two numbers is left alone.
    EXPECT_EQ(Calculator::ParseMinus("-5+3"), "0-5+3");
    EXPECT_EQ(Calculator::ParseMinus("3*-2"), "3*0-2");
    EXPECT_EQ(Calculator::ParseMinus("3-2"), "3-2");

    // The stack holds the operators still waiting. A waiting Divide must be worked out before a
    // following Multiply or Divide can go on, or 8/4/2 would become 8/(4/2)=4 instead of 1. An
    // empty stack has nothing to work out.
    Calculator::OperatorStack ops;
    EXPECT_FALSE(Calculator::ShouldCalcPrevious(OperatorType::Multiply, ops));
    ops.push(OperatorType::Add);
    EXPECT_FALSE(Calculator::ShouldCalcPrevious(OperatorType::Divide, ops));
    ops.push(OperatorType::Divide);
    EXPECT_TRUE(Calculator::ShouldCalcPrevious(OperatorType::Multiply, ops));
    EXPECT_FALSE(Calculator::ShouldCalcPrevious(OperatorType::Add, ops));
}

TEST(Calculator, GlyphOfEachCharacter) {
    EXPECT_EQ(Calculator::GetValue('=').code().ToString(), "8,9");
    EXPECT_EQ(Calculator::GetValue('-').code().ToString(), "7");
    EXPECT_EQ(Calculator::GetValue('+').code().ToString(), "7,10");
    EXPECT_EQ(Calculator::GetValue('7').code().ToString(), "3,4,5");
    // The byte \xE4 is negative where char is signed, so a lookup must not use it as a plain
    // index.
    for (char bad : {',', '.', 'a', ' ', '(', '\xE4'}) {
        EXPECT_THROW(Calculator::GetValue(bad), std::out_of_range) << bad;
    }
    try {
        Calculator::GetValue(',');
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "未知字符 ,");
    }
    // Unlike GetValue, this lookup answers None instead of throwing. Comma and dot lie between the
    // operators in ASCII, so a check of the range from + to / would let them through.
    EXPECT_EQ(Calculator::GetOperatorType('.'), OperatorType::None);
    EXPECT_EQ(Calculator::GetOperatorType('a'), OperatorType::None);
    EXPECT_EQ(Calculator::GetOperatorType(','), OperatorType::None);
    EXPECT_EQ(Calculator::GetOperatorType('/'), OperatorType::Divide);
}

TEST(Calculator, ReadsRowsOfGlyphs) {
    std::vector<MatchCode> row;
    // The text holds each of the fifteen known characters once, so writing it as codes and reading
    // it back covers the whole alphabet.
    for (char c : std::string("12+3*4-5/6=7890")) {
        row.push_back(Calculator::GetValue(c).code());
    }
    EXPECT_EQ(Calculator::CodeToString(row), "12+3*4-5/6=7890");

    // Other accepted forms and lookalikes read as their character.
    const std::vector<MatchCode> variants{{1, 5, 9}, {8},    {4, 5}, {7, 10, 12},
                                          {4, 5},    {7, 8}, {9, 8}};
    EXPECT_EQ(Calculator::CodeToString(variants), "7-1+1==");

    Engine::LogCapture log;
    const std::vector<MatchCode> unreadable{{4, 5}, {7, 8, 9}, {4, 5}};
    // One unreadable code empties the text of the whole row, although its neighbours read well,
    // and leaves one log line naming the code.
    EXPECT_EQ(Calculator::CodeToString(unreadable), "");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"未知编码 7,8,9"});
    EXPECT_EQ(Calculator::CodeToString({}), "");
}

// The sum is 999,999 characters long. An evaluator that recursed once per term could run out of
// stack here.
TEST(Calculator, JudgesMegabyteInputs) {
    constexpr std::size_t terms = 500'000;
    std::string sum = "1";
    for (std::size_t i = 1; i < terms; ++i) {
        sum += "+1";
    }
    EXPECT_TRUE(Calculator::IsRight(sum + "=" + std::to_string(terms)));
    // A total that is off by one shows that the long sum is really worked out.
    EXPECT_FALSE(Calculator::IsRight(sum + "=" + std::to_string(terms + 1)));
    EXPECT_FALSE(Calculator::IsRight(std::string(1'000'000, '1') + "=1"));
    EXPECT_FALSE(Calculator::IsRight(std::string(1'000'000, '+') + "=1"));
    EXPECT_FALSE(Calculator::IsRight("1=" + std::string(1'000'000, '=')));
}

// The one-pass judge must accept exactly the language of the side pattern and give the value
// the two-stack evaluation gives. Short random texts, where the regular expression is safe.
TEST(Calculator, OnePassEvaluationAgreesWithTheReference) {
    // The pattern allows one sign at the very front and exactly one operator between numbers, so
    // 1*-2 and +-1 do not match.
    const std::regex side("^[+-]?([0-9]+[\\+\\-\\*/]{1,1})*[0-9]+$");
    std::mt19937 random(20261223);
    const std::string alphabet = "0123456789+-*/=";
    // Sixteen of these twenty letters are digits and there is no equal sign, so even rounds give
    // well-formed sides more often than odd ones.
    const std::string weighted = "0012233456789999+-*/";
    for (int round = 0; round < 40'000; ++round) {
        std::string text;
        const std::string& letters = round % 2 ? alphabet : weighted;
        // Lengths run from 0 to 13, the empty text included.
        const int length = static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i) {
            text += letters[random() % letters.size()];
        }
        // Stays empty both when the shape is wrong and when CalcValue throws, because EvaluateSide
        // reports the two in the same way.
        std::optional<std::int32_t> expected;
        if (std::regex_match(text, side)) {
            try {
                expected = Calculator::CalcValue(text);
            } catch (const std::exception&) {
            }
        }
        EXPECT_EQ(Calculator::EvaluateSide(text), expected) << text;
    }
}

}  // namespace
