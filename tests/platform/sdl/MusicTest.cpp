#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SdlTestSupport.h"
#include "engine/log/LogCapture.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/MixerEffectOutput.h"
#include "platform/sdl/MixerMusicOutput.h"

namespace {

// ctest runs these on SDL's silent audio driver (SDL_AUDIODRIVER=dummy), which plays music
// in real time without a sound card.
class MusicTest : public ::testing::Test {
protected:
    void TearDown() override { SDL_Quit(); }
    Sdl::RwFileSource assets{SdlTest::AssetDirectory()};
    const Engine::AudioClip kindling{"music/kindling.ogg", 61.143f};
};

TEST_F(MusicTest, TrackPlaysUntilStoppedAndKnowsItsLength) {
    Sdl::AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    Sdl::MixerMusicOutput music(assets);
    music.Attach(device);
    ASSERT_TRUE(music.OnMixer());
    EXPECT_NEAR(music.ClipLength(kindling), 61.14, 0.05);
    EXPECT_FALSE(music.IsPlaying());
    music.Play(kindling);
    EXPECT_TRUE(music.IsPlaying());
    SDL_Delay(50);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    music.Play(kindling);  // again, from the start
    EXPECT_TRUE(music.IsPlaying());
    music.Play({"music/slow-embers.ogg", 77.043f});  // replaces the track
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.ClipLength({"music/slow-embers.ogg", 0}), 77.04, 0.05);
}

TEST_F(MusicTest, MissingTrackIsOneErrorAndSilence) {
    Sdl::AudioDevice device;
    Sdl::MixerMusicOutput music(assets);
    music.Attach(device);
    Engine::LogCapture log;
    const Engine::AudioClip lost{"music/none.ogg", 12.5f};
    music.Play(lost);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.ClipLength(lost), 12.5f) << "the declared length stands in";
    music.Play(lost);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error).size(), 1u);
    EXPECT_FLOAT_EQ(music.ClipLength({"../outside.ogg", -1}), 0.0f);
}

// Before the device is open (the first frame) the music plays by game time, and moves to the
// mixer when the device comes.
TEST_F(MusicTest, BeforeTheDeviceMusicPlaysByGameTime) {
    Sdl::MixerMusicOutput music(assets);
    EXPECT_FALSE(music.OnMixer());
    const Engine::AudioClip shortClip{"music/kindling.ogg", 1.0f};
    music.Play(shortClip);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.ClipLength(shortClip), 1.0f) << "the declared length, undecoded";
    music.Advance(0.6f);
    EXPECT_TRUE(music.IsPlaying());
    music.Advance(0.6f);
    EXPECT_FALSE(music.IsPlaying());

    music.Play(kindling);
    Sdl::AudioDevice device;
    music.Attach(device);
    EXPECT_TRUE(music.OnMixer());
    EXPECT_TRUE(music.IsPlaying()) << "the playing clip went on to the mixer";
    music.Advance(100);  // game time no longer ends it
    EXPECT_TRUE(music.IsPlaying());
}

// A machine without a sound device still runs the game: the mixer opens on the silent driver.
TEST_F(MusicTest, NoSoundDeviceFallsBackToTheSilentDriver) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::LogCapture log;
    {
        Sdl::AudioDevice device;
        EXPECT_TRUE(device.IsOpen());
        EXPECT_TRUE(device.IsSilent());
        EXPECT_EQ(device.Driver(), "dummy");
        Sdl::MixerMusicOutput music(assets);
        music.Attach(device);
        music.Play(kindling);
        EXPECT_TRUE(music.IsPlaying());
    }
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace

namespace {

// The game's effects play on the mixer's channels, over the music, on the silent driver too.
TEST_F(MusicTest, EveryShippedSoundEffectPlaysOnTheDummyDriver) {
    Sdl::AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    Sdl::MixerEffectOutput effects(assets);
    effects.Play({"sound/pickup.wav", 0});  // before the device: dropped
    EXPECT_EQ(effects.PlayingCount(), 0);
    effects.Attach(device);
    ASSERT_TRUE(effects.OnMixer());
    Engine::LogCapture log;
    for (const char* name : {"sound/pickup.wav", "sound/land.wav", "sound/delete.wav",
                             "sound/right.wav", "sound/gameover.wav", "sound/button.wav"}) {
        effects.Play({name, 0});
    }
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty());
    EXPECT_GE(effects.PlayingCount(), 1);
    Sdl::MixerMusicOutput music(assets);
    music.Attach(device);
    music.Play(kindling);
    effects.Play({"sound/right.wav", 0});
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_GE(effects.PlayingCount(), 1);
}

TEST_F(MusicTest, AMissingSoundEffectIsOneErrorAndSilence) {
    Sdl::AudioDevice device;
    Sdl::MixerEffectOutput effects(assets);
    effects.Attach(device);
    Engine::LogCapture log;
    effects.Play({"sound/none.wav", 0});
    effects.Play({"sound/none.wav", 0});
    effects.Play({"music/tracks.json", 0});  // not a sound at all
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error).size(), 2u);
    EXPECT_EQ(effects.PlayingCount(), 0);
}

}  // namespace

namespace {

std::size_t OpenFiles() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// Each loaded track holds its file open: a track that has stopped playing lets it go, so a long
// session over many tracks never runs out of descriptors.
TEST_F(MusicTest, ATrackClosesItsFileOnceItStopsPlaying) {
    Sdl::AudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    Sdl::MixerMusicOutput music(assets);
    music.Attach(device);
    const std::size_t before = OpenFiles();
    const Engine::AudioClip tracks[] = {
        kindling, {"music/matchbox-waltz.ogg", 52.5f}, {"music/slow-embers.ogg", 77.043f}};
    for (int round = 0; round < 10; ++round) {
        for (const Engine::AudioClip& track : tracks) {
            music.Play(track);
            EXPECT_GT(music.ClipLength(track), 40.0f);
            EXPECT_TRUE(music.IsPlaying());
            EXPECT_LE(OpenFiles(), before + 2) << track.name;
        }
    }
    music.Stop();
    EXPECT_EQ(OpenFiles(), before);
}

}  // namespace
