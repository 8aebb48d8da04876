#include "rules/GlyphTable.h"

#include <gtest/gtest.h>

#include "engine/log/Console.h"
#include "rules/Calculator.h"
#include "rules/MatchDef.h"

namespace {

// A reading by the glyph maps the game looks characters up in: digits, then operators, then
// the equal sign.
char ReadByMaps(const MatchCode& code) {
    if (const auto digit = MatchDef::GetNumber(code); digit >= 0) {
        return static_cast<char>('0' + digit);
    }
    if (const auto type = MatchDef::GetOperator(code); type != OperatorType::None) {
        return OperatorCharacter(type);
    }
    return MatchDef::IsEqual(code) ? '=' : '\0';
}

// The table must read every set of positions exactly as the glyph maps do, by mask and by code,
// and a row of one cell as the calculator does.
TEST(GlyphTable, ReadsEverySetAsTheGlyphMapsDo) {
    const bool enabled = Engine::Console::Enabled();
    Engine::Console::SetEnabled(false);  // unreadable sets are logged by the calculator
    int readable = 0;
    int forms = 0;
    for (std::size_t mask = 0; mask < GlyphTable::MaskCount; ++mask) {
        const MatchCode code = GlyphTable::ToCode(static_cast<CellMask>(mask));
        const char c = GlyphTable::Read(static_cast<CellMask>(mask));
        ASSERT_EQ(c, ReadByMaps(code)) << code.ToString();
        ASSERT_EQ(GlyphTable::Read(code), c) << code.ToString();
        ASSERT_EQ(Calculator::CodeToString(std::span(&code, 1)), std::string(c == '\0' ? 0 : 1, c));
        readable += c != '\0' ? 1 : 0;
        forms += GlyphTable::IsForm(static_cast<CellMask>(mask)) ? 1 : 0;
        if (GlyphTable::IsForm(static_cast<CellMask>(mask))) {
            EXPECT_NE(c, '\0') << code.ToString();
        }
    }
    Engine::Console::SetEnabled(enabled);
    EXPECT_EQ(forms, 19);
    EXPECT_EQ(readable, 19 + 129);  // the look-alikes read as well
    EXPECT_EQ(GlyphTable::ReadableMasks().size(), static_cast<std::size_t>(readable));
    EXPECT_EQ(GlyphTable::Read(GlyphTable::ToMask({7, 10, 12})), '+');
    EXPECT_FALSE(GlyphTable::IsForm(GlyphTable::ToMask({7, 10, 12})));
    EXPECT_EQ(GlyphTable::Read(GlyphTable::ToMask({1, 5, 9})), '7');
    EXPECT_EQ(GlyphTable::Read(GlyphTable::ToMask({7, 8, 9})), '\0');
    EXPECT_EQ(GlyphTable::Read(0), '\0');
    // A code is read by its hash, in the order it lists its positions.
    EXPECT_EQ(GlyphTable::Read(MatchCode{5, 4}), '1');
    EXPECT_EQ(GlyphTable::ReadHash(-5), '\0');
}

TEST(GlyphTable, CanonicalFormsAreTheOnesANewRowIsDrawnWith) {
    for (const char c : std::string_view("0123456789+-*/=")) {
        EXPECT_EQ(GlyphTable::ToCode(GlyphTable::CanonicalForm(c)).Values(),
                  Calculator::GetValue(c).code().Values())
            << c;
        EXPECT_EQ(GlyphTable::Read(GlyphTable::CanonicalForm(c)), c);
    }
    EXPECT_EQ(GlyphTable::CanonicalForm('='), GlyphTable::ToMask({8, 9}));
    EXPECT_THROW(GlyphTable::CanonicalForm('x'), std::out_of_range);
    EXPECT_THROW(GlyphTable::ToMask({0}), std::out_of_range);
    EXPECT_THROW(GlyphTable::ToMask({14}), std::out_of_range);
}

}  // namespace
