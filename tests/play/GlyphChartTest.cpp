#include "play/GlyphChart.h"

#include <gtest/gtest.h>

#include "game/SmallViews.h"
#include "rules/Calculator.h"
#include "support/GameFixture.h"

namespace {

class GlyphChartTest : public GameTest::GameFixture {};

std::string Reads(const MatchCell& cell) {
    const MatchCode code = cell.GetCode();
    return Calculator::CodeToString(std::span<const MatchCode>(&code, 1));
}

// The help view draws every character of the game with the board's own cells, in the form a
// new equation shows, and the drawing is only a picture: a press there picks nothing up.
TEST_F(GlyphChartTest, TheHelpShowsEveryCharacterAsTheBoardDrawsIt) {
    NotFirstRun(false);
    Start();
    Seconds(0.25f);
    Click(Top().help);
    Settle();
    ASSERT_TRUE(IsOpen<HelpView>());
    GlyphChart* chart = Find<HelpView>()->GetNode().GetComponentInChildren<GlyphChart>();
    ASSERT_NE(chart, nullptr);
    std::string shown;
    std::size_t cells = 0;
    for (const GlyphChart::Row& row : chart->rows) {
        for (std::size_t i = 0; i < row.node->ChildCount(); ++i) {
            const auto* cell = row.node->Child(i).GetComponent<MatchCell>();
            ASSERT_NE(cell, nullptr);
            const char c = row.characters.at(i);
            EXPECT_EQ(cell->GetCode(), Calculator::GetValue(c).code()) << c;
            shown += Reads(*cell);
            ++cells;
        }
    }
    EXPECT_EQ(shown, "0123456789+-*/=");
    EXPECT_EQ(chart->CellCount(), cells);

    // Dragging a match of the chart's 7 moves nothing.
    const auto* seven = chart->rows.at(0).node->Child(7).GetComponent<MatchCell>();
    const Engine::Vec3 from = seven->GetPosition(3).position;
    Drag(from, from + Engine::Vec3{0, -200, 0});
    EXPECT_EQ(seven->DragCode(), -1);
    EXPECT_EQ(Reads(*seven), "7");
    EXPECT_EQ(StepLabel(), "1");
    EXPECT_TRUE(IsOpen<HelpView>());
}

}  // namespace
