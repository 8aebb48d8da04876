#include "play/HintMove.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/SmallViews.h"
#include "play/MatchHint.h"
#include "play/SelectView.h"
#include "rules/Calculator.h"
#include "rules/Question.h"
#include "support/GameFixture.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TextOf(const std::vector<CellMask>& row) {
    std::vector<MatchCode> codes;
    for (const CellMask mask : row) {
        codes.push_back(GlyphTable::ToCode(mask));
    }
    return Calculator::CodeToString(codes);
}

// Each match is one bit, position p being bit p - 1. Turning a 6 into a 0 takes position 7 to
// position 4, so 0x40 is cleared and 0x08 is set. A move without a target is a deletion and only
// clears.
void Play(std::vector<CellMask>& row, const MatchMove& move) {
    const auto bit = [](const MatchPlace& place) {
        return static_cast<CellMask>(1u << (place.position - 1));
    };
    row.at(static_cast<std::size_t>(move.from.cell)) &= static_cast<CellMask>(~bit(move.from));
    if (move.to) {
        row.at(static_cast<std::size_t>(move.to->cell)) |= bit(*move.to);
    }
}

// Whatever the shipped level file holds: following the hints alone, move by move, every
// equation comes right within its level's step.
TEST(HintMove, HintAfterHintSolvesEveryShippedEquationWithinItsStep) {
    const std::string path = std::string(MATCHSTICKS_SOURCE_DIR) + "/assets/levels.json";
    const Question question = Question::FromLevelText(ReadText(path), path);
    ASSERT_FALSE(question.questions.empty());
    const Solver solver;
    std::size_t equations = 0;
    for (std::size_t l = 0; l < question.questions.size(); ++l) {
        const QueData& level = question.questions[l];
        for (const std::string& equation : level.equations) {
            SCOPED_TRACE("level " + std::to_string(l + 1) + ": " + equation);
            std::vector<CellMask> row = Solver::RowOf(equation);
            int steps = level.step;
            // Every hint is asked for with the steps really left, so hints that waste steps run
            // the count down to 0 and fail the assertion. That also bounds the loop, since a
            // failed ASSERT leaves the test.
            while (!Calculator::IsRight(TextOf(row))) {
                ASSERT_GT(steps, 0) << "still " << TextOf(row) << " with no step left";
                const std::optional<MatchMove> move = HintMove(solver, row, steps);
                ASSERT_TRUE(move) << "no hint for " << TextOf(row) << " with " << steps;
                Play(row, *move);
                --steps;
            }
            ++equations;
        }
    }
    // Levels whose equation lists are all empty would otherwise pass with nothing checked.
    EXPECT_GT(equations, 0u);
}

TEST(HintMove, NoHintForARightRowAHopelessOneOrNoSteps) {
    const Solver solver;
    EXPECT_FALSE(HintMove(solver, Solver::RowOf("3+3=6"), 2));  // right already
    EXPECT_FALSE(HintMove(solver, Solver::RowOf("1+1=8"), 1));  // nothing within one move
    // One move solves this row (6 to 0), so only the zero step count can explain the missing hint.
    EXPECT_FALSE(HintMove(solver, Solver::RowOf("6+4=4"), 0));
    EXPECT_FALSE(HintMove(solver, {}, 3));
}

constexpr const char* kHintLevels = R"([
  {"step": 2, "title": "Two", "equations": ["6+4=4"]}
])";

class MatchHintTest : public GameTest::GameFixture {
protected:
    void StartPlaying() {
        Levels(kHintLevels);
        NotFirstRun(false);
        Start();
        Seconds(0.25f);
    }
    MatchHint& Hint() { return *Play().GetNode().GetComponent<MatchHint>(); }
    void PressHint() {
        ASSERT_NE(Top().hint, nullptr);
        Click(Top().hint);
    }
};

TEST_F(MatchHintTest, TheButtonShowsAGhostGlidingToTheTargetAndNothingMovesOrIsCharged) {
    StartPlaying();
    PressHint();
    ASSERT_TRUE(Hint().IsShowing());
    const MatchMove move = *Hint().ShownMove();
    ASSERT_TRUE(move.to);
    const Engine::Vec3 target = At(static_cast<std::size_t>(move.to->cell), move.to->position);
    Seconds(0.9f);  // one glide
    const Engine::Vec3 at = Hint().Ghost()->Transform().Position();
    EXPECT_NEAR(at.x, target.x, 0.5f);
    EXPECT_NEAR(at.y, target.y, 0.5f);
    EXPECT_EQ(Row(), "6+4=4");  // nothing moved
    EXPECT_EQ(StepLabel(), "2");
    EXPECT_EQ(Play().remainStep, 2);

    // Playing the hinted move solves this one-move puzzle.
    Move(At(static_cast<std::size_t>(move.from.cell), move.from.position), target);
    EXPECT_TRUE(UntilOpen<SuccessView>());
    EXPECT_FALSE(Hint().IsShowing());  // gone with the held match, and the dialog keeps it away
}

TEST_F(MatchHintTest, HiddenWhileAMatchIsHeldOrADialogIsOpenAndGoneAfterItsGlides) {
    StartPlaying();
    PressHint();
    ASSERT_TRUE(Hint().IsShowing());
    // The 4's upper right match, out and back: the same position, a step spent.
    const Engine::Vec3 home = At(2, 4);
    Events().MouseDown(Screen(home));
    Frames(1);
    Events().MouseMove(Screen(home + Engine::Vec3{60, 60, 0}));
    Frames(1);
    EXPECT_FALSE(Hint().IsShowing());
    // Asked for directly, because the pointer is busy holding the match.
    Play().ShowHint();  // a held match keeps the hint away
    EXPECT_FALSE(Hint().IsShowing());
    Events().MouseMove(Screen(home));
    Frames(1);
    Events().MouseUp(Screen(home));
    Seconds(0.3f);
    ASSERT_EQ(Row(), "6+4=4");
    ASSERT_EQ(StepLabel(), "1");

    Click(Top().help);
    Settle();
    ASSERT_TRUE(IsOpen<HelpView>());
    // The help view covers the top bar, so a click could not reach the hint button.
    Play().ShowHint();
    EXPECT_FALSE(Hint().IsShowing());
    Click(Find<HelpView>()->close);
    Settle();

    PressHint();
    EXPECT_TRUE(Hint().IsShowing());
    Seconds(5);  // three glides, then it goes by itself
    EXPECT_FALSE(Hint().IsShowing());
}

// With no right row within the steps left, the hint says so for a moment instead of showing
// nothing.
TEST_F(MatchHintTest, WithNoMoveWithinTheStepsLeftANoticeSaysSo) {
    // Two deletions turn the 8 (seven matches) into a 2 (five), so the puzzle is solvable at
    // first. Once the drop below has spent a step, no single move makes the row right.
    Levels(R"([{"step": 2, "title": "Two", "equations": ["1+1=8"]}])");
    NotFirstRun(false);
    Start();
    Seconds(0.25f);
    Move(At(4, 3), At(4, 3) + Engine::Vec3{0, 20, 0});  // back home: one step gone
    ASSERT_EQ(StepLabel(), "1");
    ASSERT_EQ(Row(), "1+1=8");
    PressHint();
    EXPECT_FALSE(Hint().IsShowing());
    EXPECT_TRUE(Hint().IsNoticeShowing());
    Seconds(3);
    EXPECT_FALSE(Hint().IsNoticeShowing());
}

// A row far too large to search: the hint searches a frame's share at a time, each frame stays
// within its share of steps while the game goes on, and once the budget is spent a notice says
// there is no hint. Pressing again gives the same answer at once: it is kept for the row.
TEST_F(MatchHintTest, ARowTooLargeToSearchNeverHoldsAFrameUpAndSaysSo) {
    Levels(R"([{"step": 6, "title": "Slow", "equations": ["911282424324=4653372258+68638017"]}])");
    NotFirstRun(false);
    Start();
    Seconds(0.25f);
    PressHint();
    int frames = 0;
    while (Hint().IsSearching()) {
        // A share may end a right row's reading out past its last step, never more.
        EXPECT_LE(Hint().LastShareSteps(), HintSearch::StepsPerFrame + 64);
        ASSERT_LT(frames, 1000) << "the search ran past its budget";
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 1);
    EXPECT_FALSE(Hint().IsShowing());
    EXPECT_TRUE(Hint().IsTooLargeNoticeShowing());
    Seconds(3);
    EXPECT_FALSE(Hint().IsNoticeShowing());

    PressHint();
    EXPECT_FALSE(Hint().IsSearching());
    EXPECT_TRUE(Hint().IsTooLargeNoticeShowing());
}

}  // namespace
