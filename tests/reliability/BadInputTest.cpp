// Bad input of every kind the game and its tools meet: each gives one clear message and goes on
// (the game) or stops with a non-zero status (a tool or a game that cannot start), never a crash.
// The real programs run, each on a copy of the shipped assets with one thing broken.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "reliability/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return std::to_string(n);
}

class BadInputTest : public ::testing::Test {
protected:
    BadInputTest()
        : work(fs::temp_directory_path() / ("matchsticks-bad-" + std::to_string(getpid()))) {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    ~BadInputTest() override { fs::remove_all(work); }

    // A fresh copy of the shipped assets and an empty settings directory.
    void Fresh() {
        fs::remove_all(assets());
        fs::remove_all(prefs());
        fs::copy(fs::path(MATCHSTICKS_SOURCE_DIR) / "assets", assets(),
                 fs::copy_options::recursive);
        fs::create_directories(prefs());
    }
    fs::path assets() const { return work / "assets"; }
    fs::path prefs() const { return work / "prefs"; }
    // The game offscreen for half a second of frames, on the broken copy.
    std::vector<std::string> Game(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{
            MATCHSTICKS,   "--software",     "--assets",     assets().string(),
            "--prefs-dir", prefs().string(), "--screenshot", (work / "shot.png").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        if (std::find(extra.begin(), extra.end(), "--frames") == extra.end()) {
            args.insert(args.end(), {"--frames", "30"});
        }
        return args;
    }

    fs::path work;
};

TEST_F(BadInputTest, EachBadInputIsOneClearMessageAndNeverACrash) {
    struct Case {
        std::string input;
        std::function<void()> breakIt;
        std::function<std::vector<std::string>()> command;
        std::vector<std::string> env;
        int status;
        std::string message;
    };
    const std::string notJson = "[{\"step\": 1,";
    const std::string unknownCharacter = R"([{"step": 1, "title": "A", "equations": ["1+1=a"]}])";
    const std::string emptyLevel = R"([{"step": 1, "title": "A", "equations": []}])";
    const auto level = [this](const std::string& text) {
        return [this, text] { WriteFile(assets() / "levels.json", text); };
    };
    const auto nothing = [] {};
    const auto levelsTool = [this] {
        return std::vector<std::string>{LEVELS_TOOL, "check", (assets() / "levels.json").string()};
    };
    const std::vector<Case> cases = {
        {"missing assets directory",
         nothing,
         [this] {
             return std::vector<std::string>{MATCHSTICKS, "--assets", (work / "none").string(),
                                             "--screenshot", (work / "shot.png").string()};
         },
         {},
         2,
         "is not the game's asset directory (it has no levels.json)"},
        {"missing font",
         nothing,
         [this] {
             return Game({"--font", (work / "none.ttf").string()});
         },
         {},
         0,
         "[warning] cannot read the font"},
        {"no audio device",
         nothing,
         [this] {
             return std::vector<std::string>{MATCHSTICKS,       "--software",  "--assets",
                                             assets().string(), "--prefs-dir", prefs().string(),
                                             "--frames",        "30"};
         },
         {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=none"},
         0,
         "[warning] no sound device (Audio target 'none' not available); the music plays "
         "silently"},
        {"no video device",
         nothing,
         [this] {
             return std::vector<std::string>{MATCHSTICKS, "--assets", assets().string(), "--frames",
                                             "1"};
         },
         {"SDL_VIDEODRIVER=none"},
         1,
         "matchsticks: cannot start the video system: none not available"},
        {"corrupt preference file",
         [this] { WriteFile(prefs() / "preferences.json", "{\"SettingConfig\":\"{\\\"open"); },
         [this] { return Game(); },
         {},
         0,
         "is unusable (not JSON (at byte 26)); moved it to"},
        {"corrupt settings record",
         [this] {
             WriteFile(prefs() / "preferences.json", R"({"SettingConfig":"[1,2"})"
                                                     "\n");
         },
         [this] { return Game(); },
         {},
         0,
         "[warning] SettingConfig 无法读取，按首次运行处理："},
        {"level file not JSON (game)",
         level(notJson),
         [this] { return Game(); },
         {},
         0,
         "[error] levels.json: not valid JSON: the text ends too early"},
        {"level file not JSON (levels tool)",
         level(notJson),
         levelsTool,
         {},
         1,
         "levels.json: not valid JSON: the text ends too early"},
        {"unknown character (game)",
         level(unknownCharacter),
         [this] { return Game(); },
         {},
         0,
         "[error] levels.json: level 1, equation 1: \"a\" at column 5 is not an equation "
         "character (0-9 + - * / =)"},
        {"unknown character (levels tool)",
         level(unknownCharacter),
         levelsTool,
         {},
         1,
         "level 1, equation 1: \"a\" at column 5 is not an equation character (0-9 + - * / =)"},
        {"unknown character (solver)",
         nothing,
         [] {
             return std::vector<std::string>{SOLVE_TOOL, "1+1=a"};
         },
         {},
         1,
         "matchsticks-solve: \"a\" at column 5 is not an equation character (0-9 + - * / =)"},
        {"empty level (game)",
         level(emptyLevel),
         [this] { return Game(); },
         {},
         0,
         "[error] levels.json: level 1 has no equations"},
        {"empty level (levels tool)",
         level(emptyLevel),
         levelsTool,
         {},
         1,
         "levels.json: level 1: has no equations"},
        {"unreadable template",
         [this] { WriteFile(assets() / "UI" / "TopView.json", "{\"name\": \"TopView\", \"compo"); },
         [this] { return Game(); },
         {},
         0,
         "[error] template 'UI/TopView': file: not valid JSON"},
        {"template naming an unknown component",
         [this] {
             WriteFile(
                 assets() / "UI" / "HelpView.json",
                 R"({"name": "HelpView", "components": [{"type": "HelpView"}, {"type": "Sparkles"}]})");
             WriteFile(work / "help.txt", "wait 0.5\nclick TopView/Help\nwait 0.5\n");
         },
         [this] {
             return Game({"--script", (work / "help.txt").string(), "--frames", "1"});
         },
         {},
         0,
         "[error] template 'UI/HelpView': root node: unknown component type 'Sparkles'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Fresh();
        c.breakIt();
        const Reliability::Finished run = Reliability::RunToEnd(c.command(), c.env);
        EXPECT_EQ(run.exitStatus, c.status) << run.output;
        EXPECT_EQ(Count(run.output, c.message), "1") << run.output;
        // Nothing else of note: the sanitizers' reports would show here.
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    }
}

// Long texts and unusable fonts: the game runs to its end within a time limit and a memory
// bound, and says once what it left out or fell back from.
TEST_F(BadInputTest, LongTextsAndUnusableFontsAreOneMessageWithinTimeAndMemory) {
    struct Case {
        std::string input;
        std::function<void()> breakIt;
        std::vector<std::string> extra;
        std::string message;
    };
    const auto title = [this](const std::string& text) {
        return [this, text] {
            WriteFile(assets() / "levels.json",
                      R"([{"step": 1, "title": ")" + text + R"(", "equations": ["1+1=3"]}])");
        };
    };
    std::string unfinishedTags;
    for (int i = 0; i < 40000; ++i) {
        unfinishedTags += "<size=";
    }
    const std::string font = (work / "font.ttf").string();
    const std::vector<Case> cases = {
        {"a 200,000-character title without spaces",
         title(std::string(200000, 'x')),
         {},
         "[warning] a text of 200000 bytes is too long to lay out; only its first 16384 are shown"},
        {"a 1,900,000-character title",
         title(std::string(1900000, 'x')),
         {},
         "[warning] a text of 1900000 bytes is too long to lay out; only its first 16384 are "
         "shown"},
        {"a title of 40,000 unfinished size tags",
         title(unfinishedTags),
         {},
         "[warning] a text of 240000 bytes is too long to lay out; only its first 16384 are shown"},
        {"a zero-byte font",
         [&] { WriteFile(font, ""); },
         {"--font", font},
         "is unusable (the file is empty); drawing with the built-in font"},
        {"a garbage font",
         [&] { WriteFile(font, std::string(100000, '\x5a')); },
         {"--font", font},
         "is unusable (not a TrueType font: "},
        {"a directory as the font",
         [&] { fs::create_directories(font); },
         {"--font", font},
         "(it is a directory); drawing with the built-in font"},
    };
    constexpr double SecondsAtMost = 60;  // a sanitizer build; the release build takes 0.1 s
    constexpr long KilobytesAtMost = 256 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Fresh();
        fs::remove_all(font);
        c.breakIt();
        const Reliability::Measured run = Reliability::RunWithin(SecondsAtMost, Game(c.extra));
        EXPECT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.exitStatus, 0) << run.output;
        EXPECT_EQ(Count(run.output, c.message), "1") << run.output;
        EXPECT_LT(run.peakKilobytes, KilobytesAtMost);
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    }
}

}  // namespace
