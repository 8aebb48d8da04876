#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "tools/synth/Renderer.h"
#include "tools/synth/Score.h"
#include "tools/synth/WavFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int Rate = 44100;

fs::path SourceDir() {
    const char* dir = std::getenv("MATCHSTICKS_SOURCE_DIR");
    return dir != nullptr ? fs::path(dir) : fs::current_path();
}

nlohmann::json TrackList() {
    std::ifstream file(SourceDir() / "assets/music/tracks.json");
    EXPECT_TRUE(file) << "assets/music/tracks.json is missing";
    return file ? nlohmann::json::parse(file) : nlohmann::json::array();
}

// The game decodes music through SDL2_mixer; these tests open it on the dummy audio driver.
class MusicAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Decoding needs an open mixer but no sound card.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(Rate, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    }

    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // The length in seconds SDL2_mixer reports for the encoded file, or -1 if it cannot load it.
    static double DecodedSeconds(SDL_RWops* stream) {
        Mix_Music* music = Mix_LoadMUS_RW(stream, 1);
        if (music == nullptr) {
            ADD_FAILURE() << Mix_GetError();
            return -1.0;
        }
        const double seconds = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
        return seconds;
    }
};

TEST_F(MusicAssetsTest, EveryListedTrackDecodesAndLastsItsListedLength) {
    const nlohmann::json tracks = TrackList();
    ASSERT_TRUE(tracks.is_array());
    EXPECT_GE(tracks.size(), 3u);
    for (const auto& track : tracks) {
        const std::string file = track.at("file").get<std::string>();
        const double listed = track.at("seconds").get<double>();
        const fs::path path = SourceDir() / "assets" / file;
        SDL_RWops* stream = SDL_RWFromFile(path.string().c_str(), "rb");
        ASSERT_NE(stream, nullptr) << path << ": " << SDL_GetError();
        const double seconds = DecodedSeconds(stream);
        EXPECT_GE(seconds, 45.0) << file;
        EXPECT_NEAR(seconds, listed, 0.01) << file;
    }
}

TEST_F(MusicAssetsTest, TheTrackListMatchesTheScoresItWasRenderedFrom) {
    // A score edited without rendering again would leave the game waiting the wrong length.
    for (const auto& track : TrackList()) {
        const fs::path file = track.at("file").get<std::string>();
        const fs::path score =
            SourceDir() / "tools/synth/scores" / (file.stem().string() + ".score");
        ASSERT_TRUE(fs::exists(score)) << score;
        const double seconds =
            static_cast<double>(RenderedFrames(LoadScore(score.string()), Rate)) / Rate;
        EXPECT_NEAR(seconds, track.at("seconds").get<double>(), 0.001) << score;
    }
}

TEST_F(MusicAssetsTest, ARenderedWaveFileDecodesWithItsLength) {
    const Score score = ParseScore(
        "tempo 120\ntail 0.5\ninstrument bell type=fm ratio=3.5\n"
        "section A\nbell: C5:1 E5 G5 C6 |\nend\nplay A\n",
        "bell.score");
    const std::string wav = EncodeWav(RenderScore(score, Rate));
    const double seconds =
        DecodedSeconds(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())));
    EXPECT_NEAR(seconds, 2.5, 0.001);
}

// The game's sound effects: one WAVE file per score in tools/synth/effects, each what its score
// renders to now (a score edited without rendering again would play the old sound), and each
// one the mixer loads.
TEST_F(MusicAssetsTest, EverySoundEffectIsItsScoreRenderedAndLoads) {
    constexpr int EffectRate = 22050;
    const fs::path scores = SourceDir() / "tools/synth/effects";
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(scores)) {
        if (entry.path().extension() != ".score") {
            continue;
        }
        ++count;
        const fs::path wav = SourceDir() / "assets/sound" / (entry.path().stem().string() + ".wav");
        std::ifstream in(wav, std::ios::binary);
        ASSERT_TRUE(in) << wav << " is missing: run tools/synth/render-effects.sh";
        const std::string stored((std::istreambuf_iterator<char>(in)), {});
        const std::string rendered =
            EncodeWav(RenderScore(LoadScore(entry.path().string()), EffectRate));
        ASSERT_EQ(stored.size(), rendered.size()) << wav << ": render it again";
        // The same samples, give or take rounding of the last bit.
        int worst = 0;
        for (std::size_t i = 44; i + 1 < stored.size(); i += 2) {
            const auto sample = [](const std::string& bytes, std::size_t at) {
                return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
            };
            worst = std::max(worst, std::abs(sample(stored, i) - sample(rendered, i)));
        }
        EXPECT_LE(worst, 2) << wav << ": render it again";
        Mix_Chunk* chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(stored.data(), static_cast<int>(stored.size())), 1);
        EXPECT_NE(chunk, nullptr) << wav << ": " << Mix_GetError();
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    EXPECT_GE(count, 6u);
}

}  // namespace
