/*
 * Checks which strings count as asset paths, then reads through a directory source set up in the
 * system's temporary directory, covering a missing file, a path that leaves the root and a
 * directory in a file's place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/files/LimitedFile.h"
#include "engine/resources/DirectoryFileSource.h"
#include "engine/resources/FileSource.h"

namespace {

TEST(FileSourceTest, OnlyPlainRelativePathsAreAssetPaths) {
    for (const char* good : {"levels.json", "UI/GameView.json", "music/track 1.ogg", "a/b/c"}) {
        EXPECT_TRUE(Engine::IsSafeAssetPath(good)) << good;
    }
    for (const char* bad : {"", "/etc/passwd", "../secret", "UI/../../x", "UI//x", "UI/./x", "UI/",
                            "C:/x", "UI\\x", "./x"}) {
        EXPECT_FALSE(Engine::IsSafeAssetPath(bad)) << bad;
    }
}

TEST(FileSourceTest, DirectorySourceReadsFilesUnderItsRootOnly) {
    // The process id keeps test processes running at the same time out of each other's files.
    const auto base = std::filesystem::temp_directory_path() /
                      ("matchsticks-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base / "assets" / "UI");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(base / "assets" / "UI" / "A.json") << "{\"x\":1}";
    std::ofstream(base / "outside.txt") << "secret";
    Engine::DirectoryFileSource source(base / "assets");
    EXPECT_EQ(source.Read("UI/A.json"), std::optional<std::string>("{\"x\":1}"));
    EXPECT_EQ(source.Read("UI/B.json"), std::nullopt);
    // The file outside.txt exists, so getting nothing here comes from the path being refused, not
    // from a missing file.
    EXPECT_EQ(source.Read("../outside.txt"), std::nullopt);
    // A directory where a file should be is there, but is no file: refused, naming it.
    try {
        (void)source.Read("UI");
        ADD_FAILURE() << "a directory was read";
    } catch (const Engine::FileRefused& refused) {
        EXPECT_EQ(refused.Reason(), "is a directory, not a file");
        EXPECT_EQ(refused.File(), (base / "assets" / "UI").string());
    }
    std::filesystem::remove_all(base);
}

}  // namespace
