/*
 * Checks what Sdl::LoadFont gives back, and how much it logs, for broken, good and absent font
 * files. The tests write their files into a scratch directory that the fixture makes and removes,
 * load them, and measure a word to show that the face really has glyphs. A LogCapture opened
 * before the load collects the messages that the assertions count.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/fonts/BuiltInFont.h"
#include "engine/log/LogCapture.h"
#include "platform/sdl/Fonts.h"

namespace {

namespace fs = std::filesystem;

class FontsTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's files.
    FontsTest()
        : work(fs::temp_directory_path() / ("matchsticks-fonts-" + std::to_string(getpid()))) {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    ~FontsTest() override {
        fs::remove_all(work);
        // SDL_ttf counts its TTF_Init calls and TTF_WasInit returns that count, so it takes one
        // TTF_Quit for each to leave the library down for the next test.
        while (TTF_WasInit() > 0) {
            TTF_Quit();
        }
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path path = work / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path work;
};

// Whatever is wrong with the font file, the face works (the built-in font), with one warning
// that names the file and the reason.
TEST_F(FontsTest, AnUnusableFontFileFallsBackToTheBuiltInFontWithOneWarning) {
    struct Case {
        const char* what;
        // Makes the bad file when called, so that it exists only once its own case runs.
        std::function<std::string()> path;
        std::string message;
    };
    const Case cases[] = {
        {"missing", [&] { return (work / "none.ttf").string(); }, "cannot read the font"},
        {"empty", [&] { return Write("empty.ttf", ""); }, "is unusable (the file is empty)"},
        {"garbage", [&] { return Write("garbage.ttf", std::string(4096, 'g')); },
         "is unusable (not a TrueType font: "},
        {"directory",
         [&] {
             fs::create_directories(work / "fonts.ttf");
             return (work / "fonts.ttf").string();
         },
         "(is a directory, not a file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count of one below covers this load alone.
        Engine::LogCapture log;
        const std::string path = c.path();
        const auto face = Sdl::LoadFont(path);
        ASSERT_TRUE(face->Usable());
        EXPECT_GT(face->Width("Matchsticks", 20), 50);
        const auto warnings = log.Texts(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.message), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("drawing with the built-in font"), std::string::npos);
        EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty());
    }
}

TEST_F(FontsTest, AUsableFontFileIsTakenAndNoFileIsTheBuiltInFontQuietly) {
    const auto builtIn = Engine::BuiltInFont();
    ASSERT_GT(builtIn.size(), 100000u);
    Engine::LogCapture log;
    // A good file is taken without a word.
    const std::string path = Write(
        "copy.ttf", std::string(reinterpret_cast<const char*>(builtIn.data()), builtIn.size()));
    const auto fromFile = Sdl::LoadFont(path);
    const auto fallback = Sdl::LoadFont();
    ASSERT_TRUE(fromFile->Usable());
    ASSERT_TRUE(fallback->Usable());
    // The file holds the built-in font's own bytes, so both faces must measure the same.
    EXPECT_EQ(fromFile->Width("Matchsticks", 20), fallback->Width("Matchsticks", 20));
    EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
