#include "play/KeyboardPlay.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

#include "game/SmallViews.h"
#include "play/HintMove.h"
#include "play/SelectView.h"
#include "support/GameFixture.h"

namespace {

using Place = KeyboardPlay::Place;

class KeyboardPlayTest : public GameTest::GameFixture {
protected:
    void StartPlaying(const std::string& levels) {
        Levels(levels);
        NotFirstRun(false);
        Start();
        Seconds(0.25f);
    }
    KeyboardPlay& Keys() { return *Play().GetNode().GetComponent<KeyboardPlay>(); }
    // Each key in a frame of its own, as the front end delivers them.
    void Press(KeyDirection direction) {
        Keys().Arrow(direction);
        Frames(1);
    }
    void Confirm() {
        Keys().Confirm();
        Frames(1);
    }
    // The arrows that lead to `place`, found as a player finds them (by trying), then pressed
    // one by one; false when no way leads there.
    bool Reach(const Place& place) {
        if (!Keys().Selection()) {
            Press(KeyDirection::Right);
        }
        const bool free = Keys().Carrying();
        const auto start = Keys().Selection();
        if (!start) {
            return false;
        }
        std::map<std::pair<std::size_t, std::int32_t>, std::vector<KeyDirection>> paths;
        std::deque<Place> queue{*start};
        paths[{start->cell, start->code}] = {};
        while (!queue.empty()) {
            const Place at = queue.front();
            queue.pop_front();
            if (at == place) {
                break;
            }
            for (const KeyDirection d :
                 {KeyDirection::Left, KeyDirection::Right, KeyDirection::Up, KeyDirection::Down}) {
                const auto next = Keys().Neighbour(at, d, free);
                if (next && !paths.count({next->cell, next->code})) {
                    auto path = paths[{at.cell, at.code}];
                    path.push_back(d);
                    paths[{next->cell, next->code}] = path;
                    queue.push_back(*next);
                }
            }
        }
        const auto found = paths.find({place.cell, place.code});
        if (found == paths.end()) {
            return false;
        }
        for (const KeyDirection d : found->second) {
            Press(d);
        }
        return Keys().Selection() == place;
    }
};

constexpr const char* kTwo = R"([
  {"step": 1, "title": "One", "equations": ["6+4=4", "8=9"]}
])";

// The whole first equation with the keys alone: select, pick up, carry, drop; then Enter
// presses "Next" on the success screen.
TEST_F(KeyboardPlayTest, AKeyboardOnlySessionSolvesTheFirstEquationAndEnterPressesNext) {
    StartPlaying(kTwo);
    const auto move = HintMove(Solver(), RowOf(Play().matchCells), Play().remainStep);
    ASSERT_TRUE(move && move->to);
    const Place from{static_cast<std::size_t>(move->from.cell), move->from.position};
    const Place to{static_cast<std::size_t>(move->to->cell), move->to->position};

    ASSERT_TRUE(Reach(from));
    ASSERT_NE(Keys().cursor, nullptr);
    EXPECT_TRUE(Keys().cursor->ActiveSelf());
    Confirm();
    ASSERT_TRUE(Keys().Carrying());
    // Picking up is free; the top bar shows what the drop will leave.
    EXPECT_EQ(StepLabel(), "1<size=60>\u2192</size>0");
    ASSERT_TRUE(Reach(to));
    // The carried match stands where a drop would land it.
    const Engine::Vec3 standing = Cell(from.cell).DraggingItem()->Transform().Position();
    EXPECT_NEAR(standing.x, At(to.cell, to.code).x, 0.01f);
    EXPECT_NEAR(standing.y, At(to.cell, to.code).y, 0.01f);
    Confirm();
    Seconds(0.3f);
    EXPECT_EQ(StepLabel(), "0");
    ASSERT_TRUE(UntilOpen<SuccessView>());
    Settle();

    Confirm();  // "Next"
    Settle();
    EXPECT_FALSE(IsOpen<SuccessView>());
    EXPECT_EQ(Row(), "8=9");
    EXPECT_EQ(Play().equationIndex, 1);
}

TEST_F(KeyboardPlayTest, EscapePutsBackWithoutAStepAndDeleteDropsOnTheTray) {
    StartPlaying(R"([{"step": 2, "title": "Two", "equations": ["8=9"]}])");
    ASSERT_TRUE(Reach({0, 1}));  // the 8's lower left
    Confirm();
    ASSERT_TRUE(Keys().Carrying());
    Press(KeyDirection::Right);
    EXPECT_TRUE(Keys().Cancel());
    Seconds(0.3f);
    EXPECT_FALSE(Keys().Carrying());
    EXPECT_EQ(Row(), "8=9");
    EXPECT_EQ(StepLabel(), "2");  // no move, no step
    EXPECT_TRUE(Cell(0).ContainsItem(1));
    EXPECT_FALSE(Keys().Cancel());  // nothing carried

    Confirm();  // the selection is still the 8's lower left
    ASSERT_TRUE(Keys().Carrying());
    Keys().Delete();
    Seconds(0.3f);
    EXPECT_EQ(Row(), "9=9");
    EXPECT_EQ(StepLabel(), "1");  // a drop, as every drop
    EXPECT_TRUE(UntilOpen<SuccessView>());
}

// The keys and the pointer never hold two matches: a pointer drag sends the carried match
// home (no step), and the keys pick nothing up while the pointer holds one.
TEST_F(KeyboardPlayTest, OneMatchInHandAtATime) {
    StartPlaying(R"([{"step": 2, "title": "Two", "equations": ["8=9"]}])");
    ASSERT_TRUE(Reach({0, 1}));
    Confirm();
    ASSERT_TRUE(Keys().Carrying());
    const Engine::Vec3 top = At(2, 3);  // the 9's top
    Events().MouseDown(Screen(top));
    Frames(1);
    Events().MouseMove(Screen(top + Engine::Vec3{0, -80, 0}));
    Frames(2);
    ASSERT_EQ(Cell(2).DragCode(), 3);
    EXPECT_FALSE(Keys().Carrying());
    EXPECT_TRUE(Cell(0).ContainsItem(1));
    EXPECT_EQ(Cell(0).DragCode(), -1);
    EXPECT_EQ(StepLabel(), "2<size=60>\u2192</size>1");
    Confirm();
    EXPECT_FALSE(Keys().Carrying());
    EXPECT_EQ(Cell(0).DragCode(), -1);
}

// A drop on a spot where several positions lie opens the picker; the arrows move through its
// options and Enter chooses.
TEST_F(KeyboardPlayTest, InThePickerArrowsAndEnterChoose) {
    StartPlaying(R"([{"step": 3, "title": "Three", "equations": ["8-1=2"]}])");
    ASSERT_TRUE(Reach({1, 7}));  // the minus
    Confirm();
    ASSERT_TRUE(Keys().Carrying());
    // Back onto its own spot, where 7, 10, 11, 12 and 13 lie together: the picker asks.
    Press(KeyDirection::Left);
    ASSERT_TRUE(Reach({1, 7}));
    Confirm();
    Settle();
    ASSERT_TRUE(IsOpen<SelectView>());
    Press(KeyDirection::Right);
    EXPECT_EQ(Keys().PickerOption(), 1u);
    Press(KeyDirection::Left);
    Press(KeyDirection::Left);  // round to the last option
    const std::size_t last = Keys().PickerOption();
    EXPECT_GT(last, 1u);
    Confirm();
    Seconds(0.6f);
    EXPECT_FALSE(IsOpen<SelectView>());
    EXPECT_EQ(StepLabel(), "2");
    EXPECT_EQ(Cell(1).GetCode().Values().size(), 1u);  // one match stands in the cell again
}

TEST_F(KeyboardPlayTest, EnterPressesReplayOnGameOverAndCloseOnTheHelp) {
    StartPlaying(R"([{"step": 1, "title": "One", "equations": ["8=9"]}])");
    ASSERT_TRUE(Reach({0, 3}));
    Confirm();
    Keys().Cancel();
    Confirm();
    Press(KeyDirection::Down);
    Confirm();  // the top bar of the 8 lands elsewhere: wrong, and the one step is gone
    for (int i = 0; i < 180 && !IsOpen<GameOverView>(); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(IsOpen<GameOverView>());
    Seconds(1.5f);  // the panel shows after its delay
    Confirm();
    Settle();
    EXPECT_FALSE(IsOpen<GameOverView>());
    EXPECT_EQ(Row(), "8=9");
    EXPECT_EQ(StepLabel(), "1");

    Click(Top().help);
    Settle();
    ASSERT_TRUE(IsOpen<HelpView>());
    Confirm();
    Settle();
    EXPECT_FALSE(IsOpen<HelpView>());
}

}  // namespace
