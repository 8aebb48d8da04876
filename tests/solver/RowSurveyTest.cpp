#include "solver/RowSurvey.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/log/Console.h"
#include "rules/Calculator.h"

namespace {

using MaskRow = std::vector<CellMask>;

// What a player reads in a cell: a true form as its character, a variant digit as its digit,
// anything else the game reads as a look-alike ('?' marks it), or nothing.
struct Reading {
    char character = '\0';
    enum Kind { Form, LookAlike, Variant, None } kind = None;
};

Reading ReadCell(CellMask mask) {
    for (const VariantShape& shape : RowSurvey::VariantShapes()) {
        if (shape.mask == mask) {
            return {shape.digit, Reading::Variant};
        }
    }
    const char c = GlyphTable::Read(mask);
    if (c == '\0') {
        return {};
    }
    return {c, GlyphTable::IsForm(mask) ? Reading::Form : Reading::LookAlike};
}

bool WellFormed(const std::string& text) {
    static const std::regex side("^[+-]?([0-9]+[-+*/])*[0-9]+$");
    const auto equal = text.find('=');
    return equal != std::string::npos && std::regex_match(text.substr(0, equal), side) &&
           std::regex_match(text.substr(equal + 1), side);
}

// Every row one game move away: a match picked up and dropped on any free position of any
// cell, or deleted.
std::set<MaskRow> OneMove(const std::set<MaskRow>& rows) {
    std::set<MaskRow> next;
    for (const MaskRow& row : rows) {
        for (std::size_t from = 0; from < row.size(); ++from) {
            for (int p = 0; p < GlyphTable::PositionCount; ++p) {
                if (!(row[from] >> p & 1u)) {
                    continue;
                }
                MaskRow taken = row;
                taken[from] = static_cast<CellMask>(taken[from] & ~(1u << p));
                next.insert(taken);
                for (std::size_t to = 0; to < row.size(); ++to) {
                    for (int q = 0; q < GlyphTable::PositionCount; ++q) {
                        if (!(taken[to] >> q & 1u) && !(to == from && q == p)) {
                            MaskRow dropped = taken;
                            dropped[to] = static_cast<CellMask>(dropped[to] | 1u << q);
                            next.insert(dropped);
                        }
                    }
                }
            }
        }
    }
    return next;
}

// The survey done the slow way: every row within `moves` moves, read cell by cell.
struct Oracle {
    std::size_t breadth = 0;
    bool lookAlikeWin = false;
    bool variantWin = false;
    std::set<std::string> plainRight;
};

Oracle Survey(std::string_view equation, int moves) {
    std::set<MaskRow> all{Solver::RowOf(equation)};
    std::set<MaskRow> frontier = all;
    for (int m = 0; m < moves; ++m) {
        frontier = OneMove(frontier);
        all.insert(frontier.begin(), frontier.end());
    }
    Oracle oracle;
    std::set<std::string> plain;
    for (const MaskRow& row : all) {
        std::string text;
        bool lookAlike = false;
        bool variant = false;
        for (const CellMask cell : row) {
            const Reading reading = ReadCell(cell);
            if (reading.kind == Reading::None) {
                text.clear();
                break;
            }
            text += reading.character;
            lookAlike |= reading.kind == Reading::LookAlike;
            variant |= reading.kind == Reading::Variant;
        }
        if (text.empty() || !WellFormed(text)) {
            continue;
        }
        if (!lookAlike && !variant && text != equation) {
            plain.insert(text);
        }
        if (Calculator::IsRight(text)) {
            oracle.lookAlikeWin |= lookAlike && !variant;
            oracle.variantWin |= variant;
            if (!lookAlike && !variant) {
                oracle.plainRight.insert(text);
            }
        }
    }
    oracle.breadth = plain.size();
    return oracle;
}

class RowSurveyTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Console::SetEnabled(false); }
    void TearDown() override { Engine::Console::SetEnabled(true); }
};

// The walk over pair sets agrees with playing every move: breadth, wins by look-alike and by
// variant shape, and the plain right equations.
TEST_F(RowSurveyTest, AgreesWithPlayingEveryMove) {
    const struct {
        std::string_view equation;
        int moves;
        bool lookAlike;
        bool variant;
    } cases[] = {
        {"1+1=3", 1, false, false}, {"0+2=8", 1, true, false},  // 6 as a 0 with a diagonal
        {"1-6=7", 1, false, true},                              // 1+6=7 with a 7 of four
        {"12+1=19", 1, true, true},                             // 12+7=19 likewise
        {"6+4=4", 1, true, true},   {"5-9=0", 1, false, true},  // 5/9=0 with a tailless 9
        {"2+2=2", 1, false, false}, {"7=1", 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equation);
        const RowSurvey survey = RowSurvey::Of(c.equation, c.moves);
        const Oracle oracle = Survey(c.equation, c.moves);
        EXPECT_EQ(survey.breadth, oracle.breadth);
        EXPECT_EQ(survey.LookAlikeWin() != nullptr, oracle.lookAlikeWin);
        EXPECT_EQ(survey.VariantWin() != nullptr, oracle.variantWin);
        EXPECT_EQ(survey.LookAlikeWin() != nullptr, c.lookAlike);
        EXPECT_EQ(survey.VariantWin() != nullptr, c.variant);
        std::set<std::string> plain;
        for (const auto& reached : survey.right) {
            if (reached.plain) {
                plain.insert(reached.equation);
                EXPECT_LE(*reached.plain, c.moves);
            }
        }
        EXPECT_EQ(plain, oracle.plainRight);
    }
}

TEST_F(RowSurveyTest, NamesTheWinsAndTheirCosts) {
    const RowSurvey survey = RowSurvey::Of("1-6=7", 1);
    const auto* variant = survey.VariantWin();
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->equation, "1+6=7");
    EXPECT_EQ(variant->variant, 1);
    EXPECT_FALSE(variant->plain);
    const RowSurvey other = RowSurvey::Of("0+2=8", 1);
    const auto* lookAlike = other.LookAlikeWin();
    ASSERT_NE(lookAlike, nullptr);
    EXPECT_EQ(lookAlike->equation, "6+2=8");
    // Under MoveOnly a match cannot be deleted, so fewer rows are reached.
    EXPECT_LT(RowSurvey::Of("8-5=9", 1, MoveRules::MoveOnly).breadth,
              RowSurvey::Of("8-5=9", 1).breadth);
}

TEST_F(RowSurveyTest, RefusesWhatItCannotSurvey) {
    EXPECT_THROW(RowSurvey::Of("1+1=2", -1), std::out_of_range);
    EXPECT_THROW(RowSurvey::Of("1+1=2", RowSurvey::MaxMoves + 1), std::out_of_range);
    EXPECT_THROW(RowSurvey::Of("1x1=2", 1), std::out_of_range);
    EXPECT_THROW(RowSurvey::Of("", 1), std::out_of_range);
    // No move: the row itself, which is not counted.
    const RowSurvey still = RowSurvey::Of("1+1=3", 0);
    EXPECT_EQ(still.breadth, 0u);
    EXPECT_TRUE(still.right.empty());
}

}  // namespace
