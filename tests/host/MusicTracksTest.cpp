/*
 * Checks the parser for the list of music tracks, first on the asset file and then on entries
 * written to fail. A bad entry costs just that entry and one warning that gives its number and the
 * reason, while text that is not a JSON array gives an empty list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log/LogCapture.h"
#include "host/MusicTracks.h"

namespace {

TEST(MusicTracks, TheShippedListHasTheThreeTracks) {
    // The path is relative, so the test has to run from the directory that contains assets.
    std::ifstream file("assets/music/tracks.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto tracks = ParseMusicTracks(text.str());
    ASSERT_EQ(tracks.size(), 3u);
    for (const auto& track : tracks) {
        EXPECT_EQ(track.name.rfind("music/", 0), 0u) << track.name;
        EXPECT_GE(track.length, 45.0f) << track.name;
    }
}

TEST(MusicTracks, UnusableEntriesAreLeftOutWithAWarning) {
    Engine::LogCapture log;
    const auto tracks = ParseMusicTracks(R"([
        {"file": "music/a.ogg", "seconds": 50},
        {"file": "music/b.ogg"},
        {"file": "../b.ogg", "seconds": 50},
        {"file": "music/c.ogg", "seconds": -1},
        {"file": "music/f.ogg", "seconds": 1e300},
        {"file": "music/g.ogg", "seconds": 1e-300},
        {"file": 7, "seconds": 50},
        "music/d.ogg",
        {"file": "music/e.ogg", "seconds": 61.5}
    ])");
    // Nine entries go in; the first and the last are usable, which leaves seven to warn about.
    // Good entries keep their order even with bad ones between them.
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0], (Engine::AudioClip{"music/a.ogg", 50}));
    EXPECT_EQ(tracks[1], (Engine::AudioClip{"music/e.ogg", 61.5f}));
    // Lengths a float cannot hold (no end, or none at all) are as unusable as negative ones.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 7u);
    // Each names the field that is wrong.
    const auto left = [](int entry, std::string what) {
        return "music/tracks.json: entry " + std::to_string(entry) + ": " + what +
               "; the track is left out";
    };
    EXPECT_TRUE(log.Contains(left(2, "\"seconds\" is missing")));
    EXPECT_TRUE(log.Contains(left(3, "\"file\" must be the asset path of a sound file")));
    EXPECT_TRUE(log.Contains(left(4, "\"seconds\" must be above 0, not -1")));
    EXPECT_TRUE(log.Contains(left(5, "\"seconds\" is 1e+300, too long to play")));
    EXPECT_TRUE(log.Contains(left(8, "not an object {\"file\", \"seconds\"}")));

    // Neither broken JSON nor a single object in place of the array throws; both give no tracks.
    EXPECT_TRUE(ParseMusicTracks("{not json").empty());
    EXPECT_TRUE(ParseMusicTracks(R"({"file": "music/a.ogg"})").empty());
}

}  // namespace
