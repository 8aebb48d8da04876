/*
 * Covers helpers that need no window: reading assets under a root, finding the asset directory,
 * mapping SDL's platform names, and hashing a draw list. The asset search has two steps:
 * AssetCandidates lists the places to try for a program's directory, and FindAssetDirectory picks
 * one that holds the marker file. The fixture lays out an installed tree and a source tree in a
 * scratch directory to try both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "SdlTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "host/DrawListHash.h"
#include "platform/sdl/Paths.h"
#include "platform/sdl/RwFileSource.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

namespace fs = std::filesystem;

TEST(RwFileSource, ReadsUnderItsRootOnly) {
    // The trailing slash is there on purpose: FullPath below must not double it.
    const Sdl::RwFileSource assets(SdlTest::AssetDirectory() + "/");
    const auto levels = assets.Read("levels.json");
    ASSERT_TRUE(levels.has_value());
    EXPECT_EQ(levels->front(), '[');
    EXPECT_FALSE(assets.Read("no-such-file.json").has_value());
    EXPECT_FALSE(assets.Read("../CMakeLists.txt").has_value());
    EXPECT_EQ(assets.FullPath("music/a.ogg"), SdlTest::AssetDirectory() + "/music/a.ogg");
    // With an empty root the path stays relative; a slash put in front would make it absolute.
    EXPECT_EQ(Sdl::RwFileSource("").FullPath("music/a.ogg"), "music/a.ogg");
}

class AssetDirectoryTest : public ::testing::Test {
protected:
    AssetDirectoryTest() {
        root = fs::temp_directory_path() / ("matchsticks-paths-" + std::to_string(::getpid()));
        fs::create_directories(root / "prefix" / "bin");
        fs::create_directories(root / "src" / "build" / "release" / "bin");
    }
    ~AssetDirectoryTest() override { fs::remove_all(root); }
    // Makes the directory if needed and puts the marker in it, without which the search passes it
    // by.
    void Mark(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / Sdl::AssetMarker) << "[]";
    }
    fs::path root;
};

TEST_F(AssetDirectoryTest, InstalledDataComesFirstThenTheSourceTree) {
    const fs::path installedBin = root / "prefix" / "bin";
    EXPECT_FALSE(Sdl::FindAssetDirectory(Sdl::AssetCandidates(installedBin)).has_value());
    Mark(root / "prefix" / "share" / "matchsticks");
    // Paths compare by their text, not by the directory they lead to, so the expected one is put
    // in normal form, without dot parts.
    EXPECT_EQ(Sdl::FindAssetDirectory(Sdl::AssetCandidates(installedBin)),
              (root / "prefix" / "share" / "matchsticks").lexically_normal());

    // The assets lie beside build, so the search has to climb three levels, past bin, release and
    // build, to reach src.
    const fs::path builtBin = root / "src" / "build" / "release" / "bin";
    fs::create_directories(root / "src" / "assets");  // no marker: not the assets
    EXPECT_FALSE(Sdl::FindAssetDirectory(Sdl::AssetCandidates(builtBin)).has_value());
    Mark(root / "src" / "assets");
    EXPECT_EQ(Sdl::FindAssetDirectory(Sdl::AssetCandidates(builtBin)),
              (root / "src" / "assets").lexically_normal());
    // An unknown program directory gives no candidates, rather than paths relative to the working
    // directory.
    EXPECT_TRUE(Sdl::AssetCandidates({}).empty());
}

TEST(SdlPlatform, NamesMapToTheEnginesPlatforms) {
    using Engine::PlatformKind;
    EXPECT_EQ(Sdl::PlatformFromName("Linux"), PlatformKind::Linux);
    EXPECT_EQ(Sdl::PlatformFromName("Android"), PlatformKind::Android);
    EXPECT_EQ(Sdl::PlatformFromName("Windows"), PlatformKind::Windows);
    EXPECT_EQ(Sdl::PlatformFromName("Mac OS X"), PlatformKind::MacOS);
    EXPECT_EQ(Sdl::PlatformFromName("iOS"), PlatformKind::IOS);
    EXPECT_EQ(Sdl::PlatformFromName("Haiku"), PlatformKind::Other);
}

TEST(DrawListHash, FollowsWhatTheListShows) {
    Engine::Scene scene;
    auto& image = scene.CreateNode("Quad").AddComponent<Engine::Image>();
    scene.Step(0.1f);
    const auto first = Host::HashDrawList(Engine::Canvas::Of(scene).GetDrawList());
    scene.Step(0.1f);
    // A second step without a change must give the same hash, so the hash cannot depend on time or
    // on the frame.
    EXPECT_EQ(Host::HashDrawList(Engine::Canvas::Of(scene).GetDrawList()), first);
    image.SetAlpha(0.5f);
    scene.Step(0.1f);
    const auto faded = Host::HashDrawList(Engine::Canvas::Of(scene).GetDrawList());
    EXPECT_NE(faded, first);
    image.SetPicture("pictures/match.png");
    scene.Step(0.1f);
    // Compared with the faded hash, not the first, so that the picture alone accounts for the
    // difference.
    EXPECT_NE(Host::HashDrawList(Engine::Canvas::Of(scene).GetDrawList()), faded);
}

}  // namespace
