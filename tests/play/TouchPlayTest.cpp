#include <gmock/gmock.h>

#include "engine/core/Node.h"
#include "play/MatchHover.h"
#include "support/GameFixture.h"

namespace {

using Engine::Vec3;

// The board played by a finger on a phone of three pixels to the point.
class TouchPlayTest : public GameTest::GameFixture {
protected:
    static constexpr float kPixelsPerPoint = 3;

    void StartPlaying() {
        Levels(R"([{"step": 1, "title": "One move", "equations": ["6+4=4"]}])");
        NotFirstRun(false);
        Start();
        Events().SetPixelsPerPoint(kPixelsPerPoint);
        Seconds(0.25f);
        log.Clear();
    }
    static Vec3 Points(float x, float y) { return {x * kPixelsPerPoint, y * kPixelsPerPoint, 0}; }
    const MatchHover& Hover(std::size_t cell, std::int32_t code) {
        return *Cell(cell).PositionOf(code)->GetComponent<MatchHover>();
    }
    float MatchScale(std::size_t cell, std::int32_t code) {
        const Engine::Node* position = Cell(cell).PositionOf(code);
        return position->ChildCount() ? position->Child(0).Transform().LocalScale().x : 0;
    }
};

TEST_F(TouchPlayTest, AWobbleUnderTheSlopIsATapThatSpendsNothing) {
    StartPlaying();
    // Four points every way, in a few moves: 12 pixels, more than the old 10-pixel threshold.
    const Vec3 from = At(0, 3);
    Events().TouchDown(0, Screen(from));
    Frames(1);
    for (const Vec3 wobble : {Points(4, 0), Points(-4, 0), Points(0, 4), Points(2.8f, -2.8f)}) {
        Events().TouchMove(0, Screen(from + wobble));
        Frames(1);
        EXPECT_EQ(Cell(0).DragCode(), -1);
    }
    Events().TouchUp(0, Screen(from + Points(2.8f, -2.8f)));
    Seconds(0.3f);
    EXPECT_EQ(StepLabel(), "1");
    EXPECT_EQ(Row(), "6+4=4");
    EXPECT_TRUE(log.Lines().empty());

    // Past the slop the match lifts.
    Events().TouchDown(0, Screen(from));
    Events().TouchMove(0, Screen(from + Points(0, 9)));
    Frames(1);
    EXPECT_EQ(Cell(0).DragCode(), 3);
}

TEST_F(TouchPlayTest, ASecondFingerPutsTheHeldMatchBackWithoutAStep) {
    StartPlaying();
    const Vec3 from = At(0, 3);
    Events().TouchDown(0, Screen(from));
    for (int i = 1; i <= 3; ++i) {
        Events().TouchMove(0, Screen(from + Vec3{0, -100.0f * static_cast<float>(i), 0}));
        Frames(1);
    }
    ASSERT_EQ(Cell(0).DragCode(), 3);
    // The second finger of a pinch lands; both fingers then move and lift.
    Events().TouchDown(1, Screen(At(2, 4)));
    Frames(1);
    EXPECT_EQ(Cell(0).DragCode(), -1);
    EXPECT_EQ(Row(), "6+4=4");
    EXPECT_EQ(StepLabel(), "1");
    Events().TouchMove(1, Screen(At(2, 4) + Vec3{60, 0, 0}));
    Events().TouchMove(0, Screen(At(3, 7)));
    Events().TouchUp(0, Screen(At(3, 7)));
    Events().TouchUp(1, Screen(At(2, 4) + Vec3{60, 0, 0}));
    Seconds(0.3f);
    EXPECT_EQ(Row(), "6+4=4");
    EXPECT_EQ(StepLabel(), "1");
    EXPECT_FALSE(Play().block->ActiveSelf());
    // The match stands on its place as before, at its own size.
    ASSERT_EQ(Cell(0).PositionOf(3)->ChildCount(), 1u);
    EXPECT_NEAR(Vec3::Distance(Cell(0).PositionOf(3)->Child(0).Transform().Position(), from), 0,
                1e-3);
    EXPECT_FLOAT_EQ(MatchScale(0, 3), 1);
    EXPECT_THAT(log.Texts(), ::testing::ElementsAre("拖动前编码 1,2,3,5,6,7"));

    // And the next drag plays as ever.
    Events().TouchDown(0, Screen(At(0, 1)));
    Events().TouchMove(0, Screen(At(0, 1) + Vec3{0, 60, 0}));
    Events().TouchMove(0, Screen(At(0, 4)));
    Events().TouchUp(0, Screen(At(0, 4)));
    Seconds(0.3f);
    EXPECT_EQ(Row(), "9+4=4");
    EXPECT_EQ(StepLabel(), "0");
}

TEST_F(TouchPlayTest, TheMatchAFingerWouldLiftIsMarkedFromTheTouchOn) {
    StartPlaying();
    // The 4's upright on the right and the plus's bar across stand side by side; a finger on
    // the upright marks it and keeps it marked when it wobbles over the neighbour's area.
    Events().TouchDown(0, Screen(At(2, 4)));
    Frames(1);
    EXPECT_TRUE(Hover(2, 4).Marked());
    EXPECT_FLOAT_EQ(MatchScale(2, 4), Hover(2, 4).touchScale);
    Events().TouchMove(0, Screen(At(2, 4) + Points(5, 0)));
    Frames(1);
    EXPECT_TRUE(Hover(2, 4).Marked());
    for (std::int32_t code : {2, 5, 7}) {
        EXPECT_FALSE(Hover(2, code).Hovered()) << code;
    }
    Events().TouchUp(0, Screen(At(2, 4) + Points(5, 0)));
    Frames(1);
    EXPECT_FALSE(Hover(2, 4).Marked());
    EXPECT_FLOAT_EQ(MatchScale(2, 4), 1);
    EXPECT_EQ(StepLabel(), "1");
}

}  // namespace
