/*
 * Checks when music tracks start, repeat and stop, using a simulated output and stepped game time.
 * Make stores the music setting, loads it and then adds the component; the first scene step starts
 * playback if the setting is on. Run moves scene and output forward together, so a track's end and
 * the wait for it stay in line. The tests watch the play count, the running routines and both
 * copies of the setting, in memory and in the store.
 */
#include "game/AudioMgr.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/HeadlessMusicOutput.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/runtime/CurrentServices.h"
#include "game/Setting.h"

namespace {

class AudioMgrTest : public ::testing::Test {
protected:
    AudioMgrTest() {
        // Setting reads and writes through the installed store, so this has to come before any
        // Setting::Load.
        services.Install<Engine::PreferenceStore>(&store);
        Engine::Random::Seed(7);
    }

    AudioMgr& Make(std::vector<Engine::AudioClip> clips, bool openMusic) {
        store.Set("SettingConfig", openMusic ? R"({"openMusic":true})" : R"({"openMusic":false})");
        Setting::Load();
        Engine::Node& node = scene.CreateNode("Audio");
        auto& audio = node.AddComponent<AudioMgr>();
        // Source and clips are filled in after AddComponent, which is early enough because
        // playback waits for the first scene step.
        audio.source = &output;
        audio.clips = std::move(clips);
        return audio;
    }
    // Steps `seconds` of game time, the output following as the frame loop makes it.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 2.3 seconds gives 23 frames.
        const int frames = static_cast<int>(seconds * 10 + 0.5);
        for (int i = 0; i < frames; ++i) {
            scene.Step(0.1f);
            output.Advance(0.1f);
        }
    }
    bool StoredMusic() const {
        return store.Get("SettingConfig", "").find(R"("openMusic":true)") != std::string::npos;
    }

    // Declaration order matters: services is given the address of store, and components in scene
    // point at output. Members are destroyed in reverse, so both outlive their users.
    Engine::PreferenceStore store;
    Engine::CurrentServices services;
    Engine::HeadlessMusicOutput output;
    Engine::Scene scene;
    Engine::LogCapture log;
};

TEST_F(AudioMgrTest, TheLastOneMadeIsTheInstanceUntilItGoes) {
    AudioMgr& first = Make({{"a", 1}}, false);
    EXPECT_EQ(AudioMgr::inst, &first);
    Engine::Node& other = scene.CreateNode("Other");
    auto& second = other.AddComponent<AudioMgr>();
    EXPECT_EQ(AudioMgr::inst, &second);
    other.Destroy();
    scene.Step(0.1f);
    // The first component still exists, yet it is not put back as the instance; the pointer is
    // simply cleared.
    EXPECT_EQ(AudioMgr::inst, nullptr);
}

TEST_F(AudioMgrTest, MusicOffAtStartStaysSilentUntilPlay) {
    AudioMgr& audio = Make({{"a", 2}, {"b", 3}}, false);
    Run(5);
    EXPECT_EQ(output.PlayCount(), 0);
    EXPECT_FALSE(audio.IsPlaying());
    audio.Play();
    EXPECT_TRUE(audio.IsPlaying());
    EXPECT_TRUE(Setting::Config().openMusic);
    EXPECT_TRUE(StoredMusic());
}

TEST_F(AudioMgrTest, OneTrackPlaysOverAndOverAfterItsFullLength) {
    AudioMgr& audio = Make({{"only", 2.5f}}, true);
    scene.Step(0.1f);  // starts before the first frame
    EXPECT_EQ(output.PlayCount(), 1);
    EXPECT_TRUE(audio.IsPlaying());
    Run(2.3);  // 2.4 s into it
    EXPECT_EQ(output.PlayCount(), 1);
    // Goes from 2.4 s to 2.6 s, past the track's 2.5 s, so the second play begins within these two
    // frames.
    Run(0.2);
    EXPECT_EQ(output.PlayCount(), 2);
    Run(2.5);
    EXPECT_EQ(output.PlayCount(), 3);
    EXPECT_EQ(output.CurrentClip()->name, "only");
}

TEST_F(AudioMgrTest, RandomTracksFollowOneAnother) {
    Make({{"a", 1}, {"b", 1}, {"c", 1}}, true);
    std::set<std::string> heard;
    scene.Step(0.1f);
    for (int i = 0; i < 30; ++i) {
        heard.insert(output.CurrentClip()->name);
        Run(1);
    }
    EXPECT_EQ(heard.size(), 3u);
    // One play from the first step and one for each of the 30 one-second runs.
    EXPECT_EQ(output.PlayCount(), 31);
}

TEST_F(AudioMgrTest, AfterStopNoTrackStartsAgain) {
    AudioMgr& audio = Make({{"a", 2}}, true);
    scene.Step(0.1f);
    Run(1);
    audio.Stop();
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_FALSE(Setting::Config().openMusic);
    EXPECT_FALSE(StoredMusic());
    // Ten seconds is five times the track's length, so a wait that had survived Stop would have
    // raised the count.
    Run(10);
    EXPECT_EQ(output.PlayCount(), 1);
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(AudioMgrTest, PlayWhilePlayingKeepsOneWait) {
    AudioMgr& audio = Make({{"a", 2}}, true);
    scene.Step(0.1f);
    Run(1);
    // Comes 1.1 s in and starts the track afresh, making the count 2. The old wait would end at
    // 2.0 s, the new one at 3.1 s. The next run stops at 2.6 s, between the two, and the last one
    // at 3.2 s, after the new one.
    audio.Play();
    EXPECT_EQ(scene.RunningRoutineCount(), 1u);
    Run(1.5);  // the first wait would have ended here
    EXPECT_EQ(output.PlayCount(), 2);
    Run(0.6);
    EXPECT_EQ(output.PlayCount(), 3);
}

TEST_F(AudioMgrTest, NoTracksPlaysNothingWithOneErrorEachTime) {
    AudioMgr& audio = Make({}, true);
    scene.Step(0.1f);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error),
              std::vector<std::string>{"没有音乐曲目，无法播放"});
    Run(3);
    audio.Stop();
    audio.Play();
    // One error from the start and one from Play; the three seconds in between add none, so the
    // missing tracks are not retried each frame.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error).size(), 2u);
    EXPECT_EQ(output.PlayCount(), 0);
    EXPECT_TRUE(Setting::Config().openMusic);  // still recorded
    EXPECT_TRUE(StoredMusic());
}

}  // namespace
