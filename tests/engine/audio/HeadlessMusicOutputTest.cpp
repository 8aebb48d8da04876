/*
 * Exercises a music output whose tracks end by counted time: Play starts a clip, Advance adds
 * seconds to its position, and playing stops once the position reaches the clip's length. The
 * timing tests each build their own output and share only the constant one-second track. The last
 * test covers the process-wide slot that decides which output MusicOutput::Current returns.
 */
#include "engine/audio/HeadlessMusicOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Engine::AudioClip;
using Engine::HeadlessMusicOutput;
using Engine::MusicOutput;

const AudioClip track{"Music/Track1", 1.0f};

TEST(HeadlessMusicOutput, PlaysUntilItsLengthOfGameTimeHasPassed) {
    HeadlessMusicOutput output;
    EXPECT_FALSE(output.IsPlaying());
    EXPECT_EQ(output.CurrentClip(), nullptr);
    output.Play(track);
    ASSERT_NE(output.CurrentClip(), nullptr);
    EXPECT_EQ(*output.CurrentClip(), track);
    // Frames of 0.1 s: still playing after nine, over in the tenth.
    for (int frame = 1; frame <= 9; ++frame) {
        output.Advance(0.1f);
        ASSERT_TRUE(output.IsPlaying()) << frame;
    }
    output.Advance(0.1f);
    EXPECT_FALSE(output.IsPlaying());
    // Ten steps of 0.1f add up to slightly more than 1, so the position is expected to end at the
    // clip's length and not past it.
    EXPECT_DOUBLE_EQ(output.Position(), 1.0);
}

TEST(HeadlessMusicOutput, PlayRestartsAndStopSilences) {
    HeadlessMusicOutput output;
    output.Play(track);
    output.Advance(0.75f);
    output.Play(track);  // from the beginning again
    EXPECT_EQ(output.Position(), 0.0);
    // Without the restart the position would be 0.75 + 0.75 = 1.5, past the length of 1.
    output.Advance(0.75f);
    EXPECT_TRUE(output.IsPlaying());
    output.Stop();
    EXPECT_FALSE(output.IsPlaying());
    output.Advance(10.0f);
    EXPECT_FALSE(output.IsPlaying());
    // The restart counts as a second play.
    EXPECT_EQ(output.PlayCount(), 2);
}

TEST(HeadlessMusicOutput, LengthsThatMakeNoSenseCountAsZero) {
    HeadlessMusicOutput output;
    // NaN fails comparisons and infinity passes a greater-than-zero test, so a plain sign check
    // would not catch both.
    for (float length : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()}) {
        const AudioClip clip{"odd", length};
        EXPECT_EQ(output.ClipLength(clip), 0.0f) << length;
        output.Play(clip);
        EXPECT_FALSE(output.IsPlaying()) << length;
    }
    EXPECT_EQ(output.ClipLength(track), 1.0f);
}

TEST(HeadlessMusicOutput, TimeOnlyMovesForward) {
    HeadlessMusicOutput output;
    output.Play(track);
    EXPECT_THROW(output.Advance(-0.1f), std::out_of_range);
    EXPECT_THROW(output.Advance(std::numeric_limits<float>::quiet_NaN()), std::out_of_range);
    output.Advance(0.0f);
    EXPECT_TRUE(output.IsPlaying());
}

TEST(MusicOutput, CurrentIsTheInstalledOutputOrTheBuiltInOne) {
    MusicOutput& builtIn = MusicOutput::Current();
    HeadlessMusicOutput mine;
    EXPECT_EQ(MusicOutput::SetCurrent(&mine), nullptr);
    EXPECT_EQ(&MusicOutput::Current(), &mine);
    // SetCurrent hands back the output it replaces, with null standing for the built-in one.
    // Resetting it matters because mine is a local and the slot would otherwise keep a dangling
    // pointer.
    EXPECT_EQ(MusicOutput::SetCurrent(nullptr), &mine);
    EXPECT_EQ(&MusicOutput::Current(), &builtIn);
}

}  // namespace
