/*
 * Plays a clip of keyed tracks on a panel and its child, then samples a single track directly.
 * Play sets the first keys, scene steps advance the time, and at the end the last values stay and
 * the finish callback runs once.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Animation.h"
#include "engine/ui/OpacityGroup.h"

namespace {

using Engine::AnimatedProperty;

class AnimationTest : public EngineTest::UiFixture {};

TEST_F(AnimationTest, ClipPlaysByGameTimeAndHoldsItsLastKeys) {
    Engine::Node& panel = Box("panel", *root, 500, 500, 200, 200);
    auto& group = panel.AddComponent<Engine::OpacityGroup>();
    Box("badge", panel, 500, 500, 50, 50);
    auto& animation = panel.AddComponent<Engine::Animation>();
    Engine::AnimationClip clip;
    // An empty path means the animation's own node, and other paths are looked up below it. The
    // track for "missing" finds no node and must not disturb the others.
    clip.tracks.push_back({"", AnimatedProperty::Opacity, {{0, 0}, {0.5f, 1}}});
    clip.tracks.push_back({"badge", AnimatedProperty::Scale, {{0, 2}, {1, 1}}});
    clip.tracks.push_back({"missing", AnimatedProperty::Scale, {{0, 2}}});
    animation.SetClip(clip);
    int finished = 0;
    animation.onFinished = [&] { ++finished; };
    EXPECT_FLOAT_EQ(animation.Clip().Length(), 1);

    scene.Step(0.1f);  // starts the behaviour
    animation.Play();
    EXPECT_FLOAT_EQ(group.Opacity(), 0);
    EXPECT_FLOAT_EQ(panel.Find("badge")->Transform().LocalScale().x, 2);
    scene.Step(0.25f);
    EXPECT_NEAR(group.Opacity(), 0.5f, 1e-5);
    // A quarter of the way from 2 to 1 is 1.75. The opacity track is half as long, so it is
    // already at 0.5.
    EXPECT_NEAR(panel.Find("badge")->Transform().LocalScale().x, 1.75f, 1e-5);
    // These steps bring the time to 1.25 seconds, past the clip's length of 1.
    for (int i = 0; i < 4; ++i) {
        scene.Step(0.25f);
    }
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(group.Opacity(), 1);
    EXPECT_FLOAT_EQ(panel.Find("badge")->Transform().LocalScale().x, 1);
    EXPECT_EQ(finished, 1);
}

TEST(AnimationTrackTest, SamplesLinearlyAndClampsAtTheEnds) {
    const Engine::AnimationTrack track{"", AnimatedProperty::RotationZ, {{1, 10}, {3, 30}}};
    EXPECT_FLOAT_EQ(track.Sample(0), 10);
    // Half way between the keys at 1 and 3 gives 20; times outside them take the nearest key's
    // value.
    EXPECT_FLOAT_EQ(track.Sample(2), 20);
    EXPECT_FLOAT_EQ(track.Sample(9), 30);
}

}  // namespace
