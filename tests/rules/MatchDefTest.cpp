/*
 * Pins the hash of a match code, the equality built on that hash, and the lookups that turn codes
 * into digits, operators and the equal sign. Because lookups go by hash, a set of positions that
 * is no listed form can still read as a character. The last test counts those look-alikes over all
 * possible sets, so a change to the hash or to the forms shows up there.
 */
#include "rules/MatchDef.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FormCase {
    std::vector<std::int32_t> positions;
    std::int32_t hash;
};

// The hashes fit one rule: add the positions, then for each position add its product with its
// mirror in the list, xored with 124. For {4,5} that is 9 + 104 + 104 = 217. The table also holds
// lists that are not forms, and some collide: {7,10,12} shares 133 with {7,10}, and {1,5,9} shares
// 350 with {3,4,5}.
TEST(MatchCode, HashesOfAllFormsMatchTheGlyphTable) {
    // clang-format off
    const FormCase cases[] = {
        {{1, 2, 3, 4, 5, 6}, 725}, {{4, 5}, 217},   {{1, 3, 4, 6, 7}, 595}, {{3, 4, 5, 6, 7}, 536},
        {{2, 4, 5, 7}, 454},       {{2, 3, 5, 6, 7}, 572}, {{1, 2, 3, 5, 6, 7}, 724},
        {{3, 4, 5}, 350},          {{1, 2, 3, 4, 5, 6, 7}, 836}, {{2, 3, 4, 5, 6, 7}, 683},
        {{7, 10}, 133},            {{7}, 84},       {{8}, 68},            {{9}, 54},
        {{11, 12}, 519},           {{7, 13}, 98},   {{8, 9}, 121},        {{7, 8}, 151},
        {{7, 9}, 150},             {{}, 0},         {{3, 5, 4}, 337},     {{7, 8, 9}, 218},
        {{7, 10, 12}, 133},        {{1, 5, 9}, 350},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(MatchCode(c.positions).GetHashCode(), c.hash) << MatchCode(c.positions);
    }
}

TEST(MatchCode, HashWrapsWithoutOverflow) {
    // 65536 * 65536 and the sums overflow 32 bits; the result is the two's-complement wrap.
    const MatchCode big{65536, 2147483647};
    // The expected value is worked out in unsigned arithmetic, where wrapping is defined; signed
    // overflow would be undefined behaviour.
    const std::uint32_t a = 65536u, b = 2147483647u;
    const std::uint32_t expected = a + b + ((a * b) ^ 124u) + ((b * a) ^ 124u);
    EXPECT_EQ(big.GetHashCode(), static_cast<std::int32_t>(expected));
    // The product of -1 and -1 is 1, and 1 xor 124 is 125, so the hash is -2 + 250 = 248.
    EXPECT_EQ(MatchCode({-1, -1}).GetHashCode(), static_cast<std::int32_t>(-2 + 2 * (1 ^ 124)));
}

// Reversing a list keeps its mirror pairs and so its hash, which makes {4,5} equal {5,4}. Moving
// another position into the middle changes the pairs: {3,5,4} gives 337 and {3,4,5} gives 350.
TEST(MatchCode, EqualityIsByHash) {
    EXPECT_EQ(MatchCode({4, 5}), MatchCode({5, 4}));
    EXPECT_NE(MatchCode({3, 5, 4}), MatchCode({3, 4, 5}));
    EXPECT_EQ(MatchCode({7, 10, 12}), MatchCode({7, 10}));
    const MatchCode one{4, 5};
    EXPECT_FALSE(one.Equals(nullptr));
    const MatchCode reversed{5, 4};
    EXPECT_TRUE(one.Equals(&reversed));
    EXPECT_EQ(one.ToString(), "4,5");
    EXPECT_EQ(MatchCode().ToString(), "");
}

TEST(MatchDef, LookupsInBothDirections) {
    for (std::int32_t digit = 0; digit < 10; ++digit) {
        const MatchValue* value = MatchDef::GetNumberValue(digit);
        // ASSERT stops the test here, since the next lines dereference the pointer.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->type, MatchType::Number);
        EXPECT_EQ(MatchDef::GetNumber(value->code()), digit);
        EXPECT_EQ(MatchDef::GetOperator(value->code()), OperatorType::None);
        EXPECT_FALSE(MatchDef::IsEqual(value->code()));
    }
    EXPECT_EQ(MatchDef::GetNumberValue(10), nullptr);
    EXPECT_EQ(MatchDef::GetNumberValue(-1), nullptr);
    EXPECT_EQ(MatchDef::GetOperatorValue(OperatorType::None), nullptr);
    EXPECT_EQ(MatchDef::GetOperatorValue(static_cast<OperatorType>(5)), nullptr);

    EXPECT_EQ(MatchDef::GetOperator({7, 10}), OperatorType::Add);
    EXPECT_EQ(MatchDef::GetOperator({7}), OperatorType::Minus);
    EXPECT_EQ(MatchDef::GetOperator({8}), OperatorType::Minus);
    EXPECT_EQ(MatchDef::GetOperator({9}), OperatorType::Minus);
    EXPECT_EQ(MatchDef::GetOperator({11, 12}), OperatorType::Multiply);
    EXPECT_EQ(MatchDef::GetOperator({7, 13}), OperatorType::Divide);
    // A miss has its own answer in each lookup: -1 for digits, None for operators, false for the
    // equal sign.
    EXPECT_EQ(MatchDef::GetNumber({7, 10}), -1);
    EXPECT_TRUE(MatchDef::IsEqual({8, 9}));
    EXPECT_TRUE(MatchDef::IsEqual({7, 8}));
    EXPECT_TRUE(MatchDef::IsEqual({7, 9}));
    EXPECT_FALSE(MatchDef::IsEqual({7, 8, 9}));

    // The empty code hashes to 0, which is the hash of no form, so it misses in all three lookups.
    const MatchCode empty;
    EXPECT_EQ(MatchDef::GetNumber(empty), -1);
    EXPECT_EQ(MatchDef::GetOperator(empty), OperatorType::None);
    EXPECT_FALSE(MatchDef::IsEqual(empty));
}

TEST(MatchDef, TablesInTheirOrderAndTextForms) {
    EXPECT_EQ(MatchDef::Numbers().size(), 10u);
    // Six codes for four operators, because minus has three forms: {7}, {8} and {9}.
    EXPECT_EQ(MatchDef::Operators().size(), 6u);
    // Equal addresses mean that both calls return the same table, not a copy built per call.
    EXPECT_EQ(&MatchDef::Numbers(), &MatchDef::Numbers());
    const auto& minus = MatchDef::OperatorValues().at(OperatorType::Minus);
    ASSERT_EQ(minus.codes.size(), 3u);
    EXPECT_EQ(minus.codes[1].ToString(), "8");
    EXPECT_EQ(MatchDef::EqualValue().code().ToString(), "8,9");
    EXPECT_EQ(MatchDef::GetNumberValue(1)->ToString(), "Number 4,5");
    // The text form shows the first code alone, so the order of the codes within a value matters.
    EXPECT_EQ(minus.ToString(), "Operator 7");
    EXPECT_EQ(MatchDef::GetEqualValue().ToString(), "Equal 8,9");
}

// Every non-empty ascending set of the thirteen positions: the ones that are not forms but hash
// like one are exactly 129, and none of them uses the digit positions alone.
TEST(MatchDef, NonFormsThatReadAsACharacter) {
    std::vector<MatchCode> forms;
    for (const auto& [digit, value] : MatchDef::NumberValues()) {
        forms.push_back(value.code());
    }
    for (const auto& [type, value] : MatchDef::OperatorValues()) {
        forms.insert(forms.end(), value.codes.begin(), value.codes.end());
    }
    forms.insert(forms.end(), MatchDef::EqualValue().codes.begin(),
                 MatchDef::EqualValue().codes.end());
    // Ten digits, six operator codes and three forms of the equal sign make 19.
    ASSERT_EQ(forms.size(), 19u);

    int lookalikes = 0;
    int withinDigitPositions = 0;
    // Bit p-1 stands for position p, so mask 24, with bits 3 and 4 set, is the set {4,5}. Starting
    // at 1 leaves out the empty set.
    for (std::uint32_t mask = 1; mask < (1u << 13); ++mask) {
        std::vector<std::int32_t> positions;
        for (std::int32_t p = 1; p <= 13; ++p) {
            if (mask & (1u << (p - 1))) {
                positions.push_back(p);
            }
        }
        const MatchCode code(positions);
        bool isForm = false;
        bool hashesLikeForm = false;
        for (const auto& form : forms) {
            // The comparison of codes goes by hash, while the next line compares the position
            // lists themselves. A set that passes the first and fails the second is a look-alike.
            hashesLikeForm = hashesLikeForm || form == code;
            isForm = isForm || form.Values() == positions;
        }
        if (hashesLikeForm && !isForm) {
            ++lookalikes;
            // Shifting out the seven lowest bits leaves zero when no position above 7 is used.
            withinDigitPositions += (mask >> 7) == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(lookalikes, 129);
    EXPECT_EQ(withinDigitPositions, 0);
}

}  // namespace
