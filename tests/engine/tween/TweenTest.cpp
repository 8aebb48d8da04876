/*
 * Drives tweens by stepping a scene by fixed amounts and checks values, completion order and
 * lifetime. Tweens are started through static functions on a target in the scene, advance inside
 * Scene::Step, and report completion through callbacks that write to a shared journal. Times are
 * chosen as whole numbers of steps, so each expected value can be worked out by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"

namespace {

using Engine::Ease;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vec3;
using ::testing::ElementsAre;

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : node(scene.CreateNode("item")), rect(node.Transform()) {
        rect.SetPosition({0, 0, 0});
    }
    void Steps(int count, float dt = 0.05f) {
        for (int i = 0; i < count; ++i) {
            scene.Step(dt);
        }
    }

    // Members are initialised in this order, and node and rect refer into the scene, so the scene
    // must be declared first.
    Engine::Scene scene;
    Engine::Node& node;
    Engine::RectTransform& rect;
    std::vector<std::string> journal;
};

TEST_F(TweenTest, MoveReachesItsTargetAtItsDurationAndCompletesOnce) {
    // At 0.05 seconds a step the move takes four steps. Two steps give half the way, (50, 25), and
    // the fourth completes it. The two steps beyond that show that the callback does not repeat.
    Tween move = Tweens::Move(rect, {100, 50, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("done@" + std::to_string(scene.FrameCount()));
    });
    Steps(2);
    EXPECT_NEAR(rect.Position().x, 50, 1e-3);
    EXPECT_NEAR(rect.Position().y, 25, 1e-3);
    EXPECT_TRUE(move.IsActive());
    Steps(4);
    EXPECT_EQ(rect.Position(), (Vec3{100, 50, 0}));
    EXPECT_THAT(journal, ElementsAre("done@4"));
    EXPECT_TRUE(move.IsComplete());
    EXPECT_FALSE(move.IsActive());
    move.Kill();  // harmless once finished
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    EXPECT_FLOAT_EQ(Engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Engine::Evaluate(Ease::Linear, 0.25f), 0.25f);
    Tweens::Scale(rect, 3, 1.0f);
    Steps(1, 0.5f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, so a scale going from 1 to 3 stands at 2.5,
    // where a linear ease would give 2.
    EXPECT_NEAR(rect.LocalScale().x, 1 + 2 * 0.75f, 1e-5);
}

TEST_F(TweenTest, AReplacingFadeStartsWhereTheInterruptedOneWasAndOnlyItCompletes) {
    auto& group = node.AddComponent<Engine::OpacityGroup>();
    group.SetOpacity(0);
    Tween open = Tweens::Fade(group, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("opened");
    });
    // A step of 0.0625 is a quarter of the fade and exact in binary. Two steps reach 0.5, and the
    // new fade then goes from 0.5 to 0, standing at 0.25 after two more. It closes on frame 2 + 4
    // = 6.
    Steps(2, 0.0625f);
    EXPECT_NEAR(group.Opacity(), 0.5f, 1e-5);
    open.Kill();
    Tweens::Fade(group, 0, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("closed@" + std::to_string(scene.FrameCount()));
    });
    Steps(2, 0.0625f);
    EXPECT_NEAR(group.Opacity(), 0.25f, 1e-5);
    Steps(3, 0.0625f);
    EXPECT_FLOAT_EQ(group.Opacity(), 0);
    EXPECT_THAT(journal, ElementsAre("closed@6"));
}

// The callback changes the set of tweens while the scene is still advancing it: it kills a
// finished tween, kills a running one and starts a new one. The new tween must survive, as it
// starts after the kill.
TEST_F(TweenTest, StartingAndKillingFromInsideACompletionCallbackIsSafe) {
    auto& image = node.AddComponent<Engine::Image>();
    Tween other = Tweens::Fade(image, 0, 1.0f);
    // Declared before it is assigned so that the callback can capture it by reference and find the
    // finished handle there.
    Tween self;
    self = Tweens::Move(rect, {10, 0, 0}, 0.1f).OnComplete([&] {
        self.Kill();         // itself, already finished
        Tweens::Kill(node);  // every other tween of the same target
        Tweens::Scale(rect, 2, 0.1f).OnComplete([&] { journal.push_back("second"); });
        journal.push_back("first");
    });
    Steps(2);
    EXPECT_THAT(journal, ElementsAre("first"));
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(scene), 1u);
    Steps(3);
    EXPECT_THAT(journal, ElementsAre("first", "second"));
    EXPECT_EQ(Tweens::ActiveCount(scene), 0u);
}

TEST_F(TweenTest, KillingATargetsTweensLeavesValuesAndSkipsCallbacks) {
    Tweens::Move(rect, {100, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("move");
    });
    Tweens::Rotate(rect, Engine::Quat::FromZ(90), 0.2f).OnComplete([&] {
        journal.push_back("turn");
    });
    Engine::Node& bystander = scene.CreateNode("bystander");
    Tweens::Scale(bystander.Transform(), 2, 0.2f).OnComplete([&] { journal.push_back("other"); });
    Steps(2);
    EXPECT_TRUE(Tweens::IsTweening(node));
    // The count covers the move and the rotation. The bystander's tween belongs to another node
    // and runs on to its callback.
    EXPECT_EQ(Tweens::Kill(node), 2u);
    EXPECT_FALSE(Tweens::IsTweening(node));
    const Vec3 where = rect.Position();
    Steps(4);
    EXPECT_EQ(rect.Position(), where);
    EXPECT_NEAR(where.x, 50, 1e-3);
    EXPECT_THAT(journal, ElementsAre("other"));
}

TEST_F(TweenTest, RotationTurnsTheShortWayToItsTarget) {
    rect.SetLocalRotation(Engine::Quat::FromZ(10));
    Tweens::Rotate(rect, Engine::Quat::FromZ(-80), 0.2f).SetEase(Ease::Linear);
    Steps(2);
    // From 10 to -80 is 90 degrees the short way, so half way is 10 - 45 = -35. The long way round
    // would be at 145 by then.
    EXPECT_NEAR(rect.LocalRotation().ZDegrees(), -35, 1e-3);
    Steps(2);
    EXPECT_NEAR(rect.LocalRotation().ZDegrees(), -80, 1e-3);
}

TEST_F(TweenTest, SequencePlaysStepsOneAfterAnother) {
    Tween first = Tweens::Scale(rect, 0, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("shrunk");
    });
    // The scale is still 1 here, so a start value read now would make this tween go from 1 to 1.
    // It is read when the step begins, after the first has shrunk the scale to 0.
    Tween second = Tweens::Scale(rect, 1, 0.1f).SetEase(Ease::Linear);
    Tween sequence =
        Tweens::Sequence({first, second}).OnComplete([&] { journal.push_back("sequence"); });
    EXPECT_NEAR(sequence.Duration(), 0.2f, 1e-6);
    Steps(1);
    EXPECT_NEAR(rect.LocalScale().x, 0.5f, 1e-5);
    Steps(2);
    EXPECT_NEAR(rect.LocalScale().x, 0.5f, 1e-5);  // second step, half way back
    EXPECT_THAT(journal, ElementsAre("shrunk"));
    Steps(1);
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 1);
    EXPECT_THAT(journal, ElementsAre("shrunk", "sequence"));
    EXPECT_THROW(Tweens::Sequence({first}), std::invalid_argument);
}

// The steps after the destruction run well past both durations, so a tween that was still alive
// would have had time to complete and write to the journal.
TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsWithoutCompleting) {
    Tweens::Move(rect, {100, 0, 0}, 0.2f).OnComplete([&] { journal.push_back("never"); });
    Tween sequence = Tweens::Sequence({Tweens::Delay(scene, 0.1f), Tweens::Scale(rect, 0, 0.1f)});
    Steps(1);
    node.Destroy();
    Steps(6);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(scene), 0u);
}

TEST_F(TweenTest, ErrorsInCallbacksAreLoggedAndKillWithCompleteJumpsToTheEnd) {
    Engine::LogCapture capture;
    Tweens::Move(rect, {1, 0, 0}, 0.05f).OnComplete([] {
        throw std::runtime_error("bad callback");
    });
    Engine::Node& other = scene.CreateNode("other");
    Tween finishing = Tweens::Move(other.Transform(), {9, 9, 0}, 10.0f).OnComplete([&] {
        journal.push_back("completed");
    });
    Steps(1);
    // The exception does not escape from Step, and the log names the target's node.
    EXPECT_THAT(capture.Texts(Engine::LogLevel::Error),
                ElementsAre("tween callback on 'item' failed: bad callback"));
    // Passing true sets the end value and runs the callback at once, although just 0.05 of the 10
    // seconds have passed. A plain Kill does neither.
    finishing.Kill(true);
    EXPECT_EQ(other.Transform().Position(), (Vec3{9, 9, 0}));
    EXPECT_THAT(journal, ElementsAre("completed"));
    EXPECT_FALSE(finishing.IsActive());
}

}  // namespace
