#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Loupe.h"
#include "play/HeldMatchLoupe.h"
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

TEST_F(TouchPlayTest, WhileAFingerHoldsAMatchTheLoupeShowsItAboveTheFingerAndTheCost) {
    StartPlaying();
    const HeldMatchLoupe& glass = *Find<HeldMatchLoupe>();
    ASSERT_NE(glass.loupe, nullptr);
    const Engine::Node& loupe = glass.loupe->GetNode();
    const Vec3 from = At(0, 3);
    Events().TouchDown(0, Screen(from));
    Frames(1);
    // The marked match is shown from the touch on, before it lifts.
    EXPECT_TRUE(glass.Showing());
    EXPECT_EQ(StepLabel(), "1");

    const Vec3 over = At(2, 2) + Vec3{0, -6, 0};
    for (int i = 1; i <= 4; ++i) {
        Events().TouchMove(0, Screen(Vec3::Lerp(from, over, static_cast<float>(i) / 4)));
        Frames(1);
    }
    ASSERT_EQ(Cell(0).DragCode(), 3);
    EXPECT_TRUE(glass.Showing());
    EXPECT_EQ(StepLabel(), "1<size=60>\u2192</size>0");
    // Above the fingertip, magnifying the point under it.
    EXPECT_NEAR(glass.loupe->source.x, over.x, 1e-2);
    EXPECT_NEAR(glass.loupe->source.y, over.y, 1e-2);
    const auto corners = loupe.Transform().WorldCorners();
    EXPECT_GT(corners[0].y, over.y);
    EXPECT_LE(corners[0].x, over.x);
    EXPECT_GE(corners[2].x, over.x);
    // Its draw-list item sits above the board's and magnifies about the finger.
    const auto& items = Engine::Canvas::Of(game->GetScene()).GetDrawList().Items();
    const auto found = std::find_if(items.begin(), items.end(), [](const Engine::DrawItem& item) {
        return item.kind == Engine::DrawKind::Loupe;
    });
    ASSERT_NE(found, items.end());
    EXPECT_GT(found->zoom, 1);

    // Near the top-right corner it stays on screen, beside the finger.
    const Vec3 corner{1070, 1900, 0};
    Events().TouchMove(0, Screen(corner));
    Frames(1);
    const auto edge = loupe.Transform().WorldCorners();
    EXPECT_GE(edge[0].x, 0);
    EXPECT_LE(edge[2].x, 1080);
    EXPECT_LE(edge[2].y, 1920);
    EXPECT_LT(edge[2].x, corner.x);

    // Let go: the loupe goes and the step is spent.
    Events().TouchMove(0, Screen(over));
    Events().TouchUp(0, Screen(over));
    Seconds(0.3f);
    EXPECT_FALSE(glass.Showing());
    EXPECT_EQ(StepLabel(), "0");
}

TEST_F(TouchPlayTest, AMouseNeedsNoLoupeButSeesTheCost) {
    StartPlaying();
    const HeldMatchLoupe& glass = *Find<HeldMatchLoupe>();
    const Vec3 from = At(0, 3);
    Events().MouseDown(Screen(from));
    Events().MouseMove(Screen(from + Vec3{0, -90, 0}));
    Frames(2);
    ASSERT_EQ(Cell(0).DragCode(), 3);
    EXPECT_FALSE(glass.Showing());
    EXPECT_EQ(StepLabel(), "1<size=60>\u2192</size>0");
    // Put back by a second finger or Esc: the count stands as it was.
    Cell(0).PutBack();
    Frames(2);
    EXPECT_EQ(StepLabel(), "1");
    Events().MouseUp(Screen(from + Vec3{0, -90, 0}));
    Frames(1);
}

}  // namespace
