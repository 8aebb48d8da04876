// Bad input of every kind the game and its tools meet: each gives one clear message and goes on
// (the game) or stops with a non-zero status (a tool or a game that cannot start), never a crash.
// The real programs run, each on a copy of the shipped assets with one thing broken.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "reliability/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are on disk before a child process starts. Binary mode keeps the byte counts exact, which the
// size-limit rows depend on. The parent directory must already exist.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The search moves on by one character after a hit, so overlapping hits count too: "aa" in "aaa"
// gives "2". An empty `what` matches at each position and gives the text's length plus one, so
// callers must not pass one to mean "no message".
std::string Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    // The count is returned as text, so callers compare it with "1" and not with a number.
    return std::to_string(n);
}

// Every run of the real program is held to a time limit and to the memory bound.
constexpr double RowTimeLimit = 60;  // seconds, for a sanitizer build
// That is 262144 KiB, or 256 MiB, in the unit of the measured peak it is compared with.
constexpr long MemoryBoundKiB = 256 * 1024;

// Sanitizer builds keep freed memory for a while to catch late uses; a small quarantine keeps
// that from counting as the program's own memory. It means nothing to a release build.
const std::vector<std::string> SmallQuarantine{
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16:"
    "thread_local_quarantine_size_kb=256"};

// What each row of a table here asks of its run: it ended by itself with `status`, said `message`
// once (when there is one), stayed within the memory bound, and no sanitizer reported anything.
void ExpectOneClearEnd(const Reliability::Measured& run, int status, const std::string& message) {
    // These are EXPECT and not ASSERT checks, so one bad run shows each way in which it failed,
    // and the table loops go on to their next row.
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitStatus, status) << run.output;
    // An empty message means the row makes no claim about the wording. Counting an empty text
    // would not give "1", so the check has to be skipped.
    if (!message.empty()) {
        EXPECT_EQ(Count(run.output, message), "1") << run.output;
    }
    EXPECT_LE(run.peakKilobytes, MemoryBoundKiB);
    // Sanitizer reports are searched for by text because the status may not show them: the
    // undefined-behaviour sanitizer by default prints its "runtime error" line and lets the
    // program go on to a normal exit.
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
}

// The fixture gives each test a scratch directory holding a copy of the assets and a settings
// folder. A test calls Fresh, breaks one thing in the copy, then runs a real program on it, so the
// shipped assets themselves are not touched.
class BadInputTest : public ::testing::Test {
protected:
    // The process id in the name keeps test programs running at the same time out of each other's
    // files. Clearing the path first removes what an earlier process with the same id may have
    // left behind.
    BadInputTest()
        : work(fs::temp_directory_path() / ("matchsticks-bad-" + std::to_string(getpid()))) {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    // GoogleTest destroys the fixture after each test, also when an ASSERT ended the test early,
    // so the copied assets do not pile up in the temporary directory.
    ~BadInputTest() override { fs::remove_all(work); }

    // A fresh copy of the shipped assets and an empty settings directory.
    void Fresh() {
        // Only these two folders are reset. Whatever else a row put into `work`, such as scripts,
        // fonts, pipes or screenshots, is still there for the next row, and a test that minds must
        // remove it itself.
        fs::remove_all(assets());
        fs::remove_all(prefs());
        // The target must be gone by now: a recursive copy without an overwrite option reports an
        // error on the first file that already exists.
        fs::copy(fs::path(MATCHSTICKS_SOURCE_DIR) / "assets", assets(),
                 fs::copy_options::recursive);
        fs::create_directories(prefs());
    }
    fs::path assets() const { return work / "assets"; }
    fs::path prefs() const { return work / "prefs"; }
    // The game offscreen for half a second of frames, on the broken copy.
    std::vector<std::string> Game(std::vector<std::string> extra = {}) const {
        // The settings folder is always given, so a run started from here reads and writes the
        // scratch copy and not the settings of whoever runs the tests.
        std::vector<std::string> args{
            MATCHSTICKS,   "--software",     "--assets",     assets().string(),
            "--prefs-dir", prefs().string(), "--screenshot", (work / "shot.png").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // A caller that passes its own "--frames" keeps it, so the option is not given twice.
        // Game() ends with "--frames 30", while Game({"--frames", "1"}) has just the 1.
        if (std::find(extra.begin(), extra.end(), "--frames") == extra.end()) {
            args.insert(args.end(), {"--frames", "30"});
        }
        return args;
    }

    // This is the root of everything a test writes. The assets and settings paths are computed
    // from it on each call.
    fs::path work;
};

// Each row pairs one broken input with the program that meets it, and the same broken level file
// is often given to both the game and the levels tool: the game reports it and ends with 0, the
// tool ends with 1.
TEST_F(BadInputTest, EachBadInputIsOneClearMessageAndNeverACrash) {
    struct Case {
        std::string input;
        // Breaking the input and building the command are stored as functions because they have to
        // run inside the loop, after Fresh has replaced the folders. Done while the table is
        // built, their work would be wiped.
        std::function<void()> breakIt;
        std::function<std::vector<std::string>()> command;
        std::vector<std::string> env;
        int status;
        std::string message;
    };
    const std::string notJson = "[{\"step\": 1,";
    // Columns count from 1: in "1+1=a" the "a" is the fifth character, which is the "column 5" the
    // three rows with this equation expect.
    const std::string unknownCharacter = R"([{"step": 1, "title": "A", "equations": ["1+1=a"]}])";
    const std::string emptyLevel = R"([{"step": 1, "title": "A", "equations": []}])";
    // This returns a function that writes the level file later. The text is captured by copy, so
    // the row does not depend on how long the caller's string lives.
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
             // The folder "none" is not created by any row, so the path is missing for certain.
             // The expected status of 2 marks a game that could not start, unlike the rows where
             // it reports and plays on.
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
             // The command is spelled out because Game() asks for a screenshot, which runs the
             // game offscreen. Here it has to open a window, on SDL's dummy video driver, and ask
             // for a sound device, which the audio driver name "none" cannot supply.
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
             // With no such video driver there is nothing to draw on, so this row expects a stop
             // with status 1, while the missing sound device above costs only the music.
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
             // The file itself is valid JSON here; only the record held inside its string breaks
             // off. The expected warning therefore names the record and says it is handled as a
             // first run, while the row before it expects the whole file to be moved away.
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
             // The equation comes from the command line, so the message has the tool's name in
             // front and no level or equation number.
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
             // The first component is a known one, so the message has to single out the second,
             // 'Sparkles', by name.
             WriteFile(
                 assets() / "UI" / "HelpView.json",
                 R"({"name": "HelpView", "components": [{"type": "HelpView"}, {"type": "Sparkles"}]})");
             // The help view's template matters only once the view is opened, so a script clicks
             // the Help button, with waits around the click to let the views appear.
             WriteFile(work / "help.txt", "wait 0.5\nclick TopView/Help\nwait 0.5\n");
         },
         [this] {
             return Game({"--script", (work / "help.txt").string(), "--frames", "1"});
         },
         {},
         0,
         "[error] template 'UI/HelpView': root node: unknown component type 'Sparkles'"},
    };
    // The order inside the loop matters: fresh copies first, then the damage, then the command,
    // and only then the run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Fresh();
        c.breakIt();
        std::vector<std::string> env = c.env;
        // A row's own environment settings come first and the sanitizer options are added to them,
        // so a row that chooses SDL drivers still runs with the small quarantine.
        env.insert(env.end(), SmallQuarantine.begin(), SmallQuarantine.end());
        const Reliability::Measured run = Reliability::RunWithin(RowTimeLimit, c.command(), env);
        // ExpectOneClearEnd passes over an empty message without a word, so this makes sure that
        // each row of this table really asks for one.
        ASSERT_FALSE(c.message.empty());
        ExpectOneClearEnd(run, c.status, c.message);
    }
}

// Something that is not a regular file, put where a file should be.
enum class NotAFile { Directory, Pipe, EndlessDevice };

// Whatever stands at the path is removed first, because neither mkfifo nor create_symlink replaces
// an existing file. For a symbolic link remove_all takes away the link and not its target, so
// /dev/zero is left alone when a later row reuses the path.
void PutInPlace(const fs::path& path, NotAFile what) {
    fs::remove_all(path);
    switch (what) {
        case NotAFile::Directory:
            // The entry inside makes the directory a non-empty one; creating it creates `path` as
            // well.
            fs::create_directories(path / "inside");
            break;
        case NotAFile::Pipe:
            // Opening a pipe for reading blocks until somebody opens it for writing, and nobody
            // does here. A program that opened the file before looking at its type would hang
            // until the time limit. On failure the ASSERT leaves this function only, not the test.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case NotAFile::EndlessDevice:
            // /dev/zero has no end, so a program that read it to the end would fill its memory. A
            // link to it needs no special rights, while making a device node would.
            fs::create_symlink("/dev/zero", path);
            break;
    }
}

// The wording is shared by the level, template, help, track, font, script and preference rows, so
// each reader must give the same reason for the same kind of file.
std::string ReasonFor(NotAFile what) {
    switch (what) {
        case NotAFile::Directory:
            return "is a directory, not a file";
        case NotAFile::Pipe:
            return "is a named pipe (FIFO), not a file";
        case NotAFile::EndlessDevice:
            return "is a device, not a file";
    }
    // The switch returns for each enumerator; this line only gives the function a result for a
    // value outside the enum.
    return {};
}

// A level file of `bytes` bytes: as many small levels as fit, then spaces.
// A level file of `bytes` bytes: as many levels and equations as a file may hold, each level's
// title as long as fills the file, then spaces.
std::string LevelFileOf(std::size_t bytes) {
    constexpr std::size_t levels = 1'000;  // and ten equations each: the most a file may hold
    std::string equations;
    for (int e = 0; e < 10; ++e) {
        // The ten equations run from "0+4=4" to "9+4=4", so they differ within a level but are the
        // same from level to level. The levels tool's row at the size limit relies on that repeat.
        equations += std::string(e ? "," : "") + "\"" + std::to_string(e) + "+4=4\"";
    }
    const std::string head = R"({"step": 1, "title": ")";
    const std::string tail = R"(", "equations": [)" + equations + "]}";
    // The 2 is for the outer brackets and the 1 for a level's comma. For 1048576 bytes a level
    // gets 1048; less 22 for the head, 98 for the tail and 1, the title is 927 characters. The
    // numbers are unsigned, so `bytes` must be at least 121002 or the subtraction wraps round.
    const std::size_t title = (bytes - 2) / levels - head.size() - tail.size() - 1;
    std::string text = "[";
    for (std::size_t l = 0; l < levels; ++l) {
        text += (l ? "," : "") + head + std::string(title, 'x') + tail;
    }
    text += "]";
    // The division rounds down, so the text is never longer than asked and this only adds to it.
    // For 1048576 bytes the levels take 1048001 and 575 spaces follow, which JSON allows after the
    // value.
    text.resize(bytes, ' ');
    return text;
}

// A depth of 3 gives "[[[]]]". The brackets balance, so the depth is the one thing a reader can
// object to.
std::string NestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A file that cannot be opened gives an empty string and no exception, so a missing file shows up
// as a failed comparison in the test that reads it.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Files that are not files, files at and past their size limit, nesting without end, a template
// inside itself, settings that must not be lost, and equations wider than the board: each run
// of the real program is held to a time limit and to the memory bound.
TEST_F(BadInputTest, EveryFileIsCheckedAndEveryLimitHolds) {
    struct Case {
        std::string input;
        std::function<void()> breakIt;
        std::function<std::vector<std::string>()> command;
        int status;
        std::string message;
        // The default does nothing but is still callable. The loop calls `after` for each row, and
        // an empty std::function would throw there.
        std::function<void()> after = [] {};
    };
    const auto game = [this] { return Game(); };
    const auto levelsTool = [this] {
        return std::vector<std::string>{LEVELS_TOOL, "check", (assets() / "levels.json").string()};
    };
    // The help text is needed once the help view opens, so the script clicks its button. The
    // script is written when the command is built, which is after Fresh and the damage.
    const auto openHelp = [this] {
        WriteFile(work / "help.txt", "wait 0.5\nclick TopView/Help\nwait 0.5\n");
        return Game({"--script", (work / "help.txt").string(), "--frames", "1"});
    };
    const auto prefsFile = [this] { return prefs() / "preferences.json"; };

    std::vector<Case> cases;
    // Each of the eight files below meets all three kinds, which makes 24 rows. The same reason is
    // expected from each reader, but the status depends on whether the program can go on without
    // the file.
    for (const NotAFile what : {NotAFile::Directory, NotAFile::Pipe, NotAFile::EndlessDevice}) {
        const std::string reason = ReasonFor(what);
        const std::string kind = " (" + reason + ")";
        // The path is passed as a function and asked for only when the row breaks its input, like
        // the other steps of a row.
        const auto in = [what](std::function<fs::path()> path) {
            return [what, path] { PutInPlace(path(), what); };
        };
        // A level file that cannot be read at all stops the game with 2. One that can be read but
        // is not valid leaves it running with status 0, as the rows further down expect.
        cases.push_back(
            {"level file, game" + kind, in([this] { return assets() / "levels.json"; }), game, 2,
             "matchsticks: cannot read the level file: " + (assets() / "levels.json").string() +
                 ": " + reason});
        cases.push_back({"level file, levels tool" + kind,
                         in([this] { return assets() / "levels.json"; }), levelsTool, 1,
                         (assets() / "levels.json").string() + ": cannot read: " + reason});
        cases.push_back({"template" + kind, in([this] { return assets() / "UI" / "TopView.json"; }),
                         game, 0, "[error] template 'UI/TopView': file: " + reason});
        cases.push_back({"help text" + kind, in([this] { return assets() / "help.json"; }),
                         openHelp, 0, "cannot read asset 'help.json': " + reason});
        cases.push_back({"track list" + kind,
                         in([this] { return assets() / "music" / "tracks.json"; }), game, 0,
                         "cannot read asset 'music/tracks.json': " + reason +
                             "; the game plays no music from it"});
        // The font lies in `work`, which Fresh does not clean, so the kind put there by the
        // previous turn is still present until PutInPlace removes it.
        cases.push_back({"font" + kind, in([this] { return work / "font.ttf"; }),
                         [this] {
                             return Game({"--font", (work / "font.ttf").string()});
                         },
                         0,
                         "[warning] cannot read the font \"" + (work / "font.ttf").string() +
                             "\" (" + reason + "); drawing with the built-in font"});
        // An input script that cannot be read ends the game with 2, while an unreadable font only
        // costs the look of the text: the font was asked for too, but there is a built-in one to
        // fall back on.
        cases.push_back({"input script" + kind, in([this] { return work / "script.txt"; }),
                         [this] {
                             return Game({"--script", (work / "script.txt").string()});
                         },
                         2,
                         "matchsticks: cannot read the script \"" + (work / "script.txt").string() +
                             "\": " + reason});
        // The game must neither move this file aside nor write over it. The status is 0 because it
        // can run on its defaults.
        cases.push_back(
            {"preference file" + kind, in(prefsFile), game, 0,
             "[warning] preference file " + prefsFile().string() + " cannot be read (" + reason +
                 "); the game runs on its defaults and leaves the file as it is",
             [this, what, prefsFile] {
                 // Still there, as it was, and nothing saved beside it.
                 EXPECT_EQ(fs::is_directory(prefsFile()), what == NotAFile::Directory);
                 // Exactly one of the three checks is true for each kind. is_fifo and is_directory
                 // follow links, but the link leads to a character device, so both are false for
                 // it, and is_symlink looks at the link itself.
                 EXPECT_EQ(fs::is_fifo(prefsFile()), what == NotAFile::Pipe);
                 EXPECT_EQ(fs::is_symlink(prefsFile()), what == NotAFile::EndlessDevice);
                 // This is the name a corrupt file is moved to. Here the file could not be read,
                 // so it cannot be judged corrupt and must not be moved.
                 EXPECT_FALSE(fs::exists(prefs() / "preferences.json.corrupt"));
             }});
    }

    cases.push_back({"music tracks (is a directory, not a file)",
                     [this] {
                         for (const auto& track : fs::directory_iterator(assets() / "music")) {
                             // Just the music files are replaced. The track list beside them stays
                             // readable, so the run gets as far as opening a track. The message is
                             // expected once, although more than one track may be broken.
                             if (track.path().extension() == ".ogg") {
                                 PutInPlace(track.path(), NotAFile::Directory);
                             }
                         }
                     },
                     [this] {
                         // A window (on SDL's dummy driver) and a sound device, so that music
                         // plays.
                         return std::vector<std::string>{"/usr/bin/env",
                                                         "SDL_VIDEODRIVER=dummy",
                                                         "SDL_AUDIODRIVER=dummy",
                                                         MATCHSTICKS,
                                                         "--software",
                                                         "--assets",
                                                         assets().string(),
                                                         "--prefs-dir",
                                                         prefs().string(),
                                                         "--frames",
                                                         "120"};
                     },
                     0, ".ogg: is a directory, not a file"});
    const std::size_t limit = 1u << 20;  // a JSON file's
    const auto level = [this](std::string text) {
        return [this, text] { WriteFile(assets() / "levels.json", text); };
    };
    // An empty message leaves the game's wording open: the row asks that a file of exactly 1048576
    // bytes ends well within time and memory.
    cases.push_back({"level file at its size limit, game", level(LevelFileOf(limit)), game, 0, ""});
    // The tool fails here because of what the file says and not because of its size: the expected
    // complaint about level 2 shows that the text was read and parsed.
    cases.push_back({"level file at its size limit, levels tool", level(LevelFileOf(limit)),
                     levelsTool, 1,
                     "levels.json: level 2, equation 1: 0+4=4 repeats level 1, equation 1"});
    // The levels are small on purpose: 1001 of them take about 50 KB, far below the size limit, so
    // it is the number of levels that is refused.
    const auto levelsOf = [](std::size_t count) {
        std::string text = "[";
        for (std::size_t l = 0; l < count; ++l) {
            text +=
                std::string(l ? "," : "") + R"({"step": 1, "title": "A", "equations": ["1+2=4"]})";
        }
        return text + "]";
    };
    cases.push_back({"level file with more levels than a file may have, game",
                     level(levelsOf(1'001)), game, 0,
                     "[error] levels.json: has 1001 levels; a level file may have at most 1000"});
    cases.push_back({"level file with more levels than a file may have, levels tool",
                     level(levelsOf(1'001)), levelsTool, 1,
                     "levels.json: has 1001 levels; a level file may have at most 1000"});
    // The size is 1048576 + 1. The game treats a file past the limit as one it cannot read and
    // stops with 2, and the tool below stops with 1.
    cases.push_back({"level file one byte over its limit, game", level(LevelFileOf(limit + 1)),
                     game, 2, "is 1048577 bytes; a JSON file may have at most 1 MiB"});
    cases.push_back({"level file one byte over its limit, levels tool",
                     level(LevelFileOf(limit + 1)), levelsTool, 1,
                     "levels.json: cannot read: is 1048577 bytes; a JSON file may have at most "
                     "1 MiB"});
    cases.push_back({"preference file at its size limit",
                     [this] {
                         std::string text = R"({"SettingConfig":"{\"openMusic\":false}")";
                         // An entry is six characters plus its number, 12 at most for a six-digit
                         // number, so the margin of 16 leaves room for it and the closing brace.
                         // The counter gives each entry a key of its own, so no key occurs twice
                         // in the object.
                         for (int key = 0; text.size() + 16 < (1u << 20); ++key) {
                             text += ",\"" + std::to_string(key) + "\":\"\"";
                         }
                         text += "}";
                         // Spaces after the closing brace bring the file to exactly 1 MiB without
                         // changing what it holds.
                         text.resize(1u << 20, ' ');
                         WriteFile(prefs() / "preferences.json", text);
                     },
                     game, 0, ""});
    cases.push_back({"input script at its size limit",
                     [this] {
                         std::string text = "wait 0.1\n";
                         // The comment line has 56 characters with its line break, so it fits
                         // whenever the 64 kept free are there, and the text stays below 1 MiB
                         // until the resize.
                         while (text.size() + 64 < (1u << 20)) {
                             text += "# a comment line long enough to fill the script quickly\n";
                         }
                         // The text ends with a line break at this point, so the added '#'
                         // characters form one last comment line and not a command.
                         text.resize(1u << 20, '#');
                         WriteFile(work / "long-script.txt", text);
                     },
                     [this] {
                         return Game({"--script", (work / "long-script.txt").string()});
                     },
                     0, ""});

    // Deep enough to overflow the stack of any reader that recursed once per level.
    const std::string deep = NestedArrays(20'000);
    // The text is complete and balanced JSON, so the depth is what has to be refused. Each repeat
    // is 27 bytes and opens two levels, an object and its array. Fifty repeats reach level 100 at
    // byte 1350, and the next brace opens level 101 at byte 1351.
    cases.push_back({"template nested 20,000 deep",
                     [this] {
                         std::string text;
                         for (int i = 0; i < 20'000; ++i) {
                             text += R"({"name": "n", "children": [)";
                         }
                         text += "{}";
                         for (int i = 0; i < 20'000; ++i) {
                             text += "]}";
                         }
                         WriteFile(assets() / "UI" / "TopView.json", text);
                     },
                     game, 0,
                     "[error] template 'UI/TopView': file: nests deeper than 100 levels at byte "
                     "1351"});
    cases.push_back({"level file nested 20,000 deep, game", level(deep), game, 0,
                     "[error] levels.json: it nests deeper than 100 levels at line 1, column 101"});
    cases.push_back({"level file nested 20,000 deep, levels tool", level(deep), levelsTool, 1,
                     "levels.json: it nests deeper than 100 levels at line 1, column 101"});
    // The object is level 1 and its first 6 bytes come before the arrays. The arrays at bytes 7 to
    // 105 reach level 100, and the one at byte 106 is too deep.
    cases.push_back(
        {"preference file nested 20,000 deep",
         [this, deep] { WriteFile(prefs() / "preferences.json", R"({"a": )" + deep + "}"); }, game,
         0, "is unusable (nests deeper than 100 levels at byte 106); moved it to"});
    cases.push_back(
        {"track list nested 20,000 deep",
         [this, deep] { WriteFile(assets() / "music" / "tracks.json", deep); }, game, 0,
         "music/tracks.json nests deeper than 100 levels at byte 101; the game plays no "
         "music from it"});

    // As many nodes as a template file may hold of themselves, and many times that made from it.
    const auto manyNodes = [this](const std::string& file, std::size_t count) {
        // The template is read when the row runs, so it is the fresh copy and not one that another
        // row has changed.
        return [this, file, count] {
            std::string text = Slurp(assets() / "UI" / file);
            std::string nodes;
            for (std::size_t i = 0; i < count; ++i) {
                // Each empty node ends with a comma because the nodes go in before the first
                // existing child. The list must therefore have a child already, or the last comma
                // would make the file invalid JSON.
                nodes += "{},";
            }
            const std::string children = "\"children\": [";
            const std::size_t at = text.find(children);
            // The ASSERT leaves this lambda only: the loop still runs the game on the unchanged
            // template, but the test is marked as failed.
            ASSERT_NE(at, std::string::npos);
            text.insert(at + children.size(), nodes);
            WriteFile(assets() / "UI" / file, text);
        };
    };
    // The 10,000 added nodes come on top of those already in the file, so the total is over the
    // limit for one file.
    cases.push_back({"template with more nodes than a template may have",
                     manyNodes("TopView.json", 10'000), game, 0,
                     "[error] template 'UI/TopView': file: has more than 10000 nodes"});
    // Here the file passes, since 9,000 nodes is below the limit for one template. Each copy made
    // from it brings at least 9,000 nodes into the scene, so by the twelfth copy the 100000 would
    // be passed. The message must come once and not for each node that is refused.
    cases.push_back({"template made so often that the scene fills", manyNodes("Match.json", 9'000),
                     game, 0, "the scene holds 100000 nodes, the most it may; no more are made"});
    cases.push_back({"template cycle",
                     [this] {
                         // The cell's template is made to name itself where it named the match
                         // template. The searched text must be in the shipped file exactly as
                         // written here: if it were not found, replace would throw.
                         std::string cell = Slurp(assets() / "UI" / "MatchCell.json");
                         const std::string match = "\"matchTemplate\": \"UI/Match\"";
                         cell.replace(cell.find(match), match.size(),
                                      "\"matchTemplate\": \"UI/MatchCell\"");
                         WriteFile(assets() / "UI" / "MatchCell.json", cell);
                     },
                     game, 0, "template cycle: UI/MatchCell -> UI/MatchCell"});

    // Thirty ones and "+1=4" make 34 characters, two more than the board holds.
    const std::string wide =
        R"([{"step": 1, "title": "A", "equations": ["111111111111111111111111111111+1=4"]}])";
    cases.push_back({"equation wider than the board, game", level(wide), game, 0,
                     "[error] levels.json: level 1, equation 1: the equation has 34 characters; "
                     "the board holds at most 32"});
    cases.push_back({"equation wider than the board, levels tool", level(wide), levelsTool, 1,
                     "levels.json: level 1, equation 1: the equation has 34 characters; the board "
                     "holds at most 32"});
    // An empty array is valid JSON, so this is refused for holding no level and not for its
    // syntax.
    cases.push_back({"level file with no levels, levels tool", level("[]"), levelsTool, 1,
                     "levels.json: has no levels; a level file needs at least one"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Fresh();
        c.breakIt();
        const Reliability::Measured run =
            Reliability::RunWithin(RowTimeLimit, c.command(), SmallQuarantine);
        // This records failures without stopping, so `after` still looks at the files when the run
        // itself went wrong.
        ExpectOneClearEnd(run, c.status, c.message);
        c.after();
        // The peak is printed for passing rows too, in whole MiB, so a row that creeps towards the
        // 256 MiB bound can be seen in the log before it fails.
        std::cout << "[ peak     ] " << run.peakKilobytes / 1024 << " MiB: " << c.input << "\n";
    }
}

// Settings are never lost: a file the game may not read stays byte for byte as it was, and each
// corrupt file in a row is kept under a name of its own.
TEST_F(BadInputTest, SettingsSurviveEveryRun) {
    // `prefix` goes in front of the game's command, so the game can be started through another
    // program; an empty one starts it directly. The run must end by itself with status 0, and its
    // output is handed back for the caller to count messages in.
    const auto run = [this](std::vector<std::string> prefix) {
        std::vector<std::string> args = std::move(prefix);
        const auto game = Game();
        args.insert(args.end(), game.begin(), game.end());
        const Reliability::Measured result =
            Reliability::RunWithin(RowTimeLimit, args, SmallQuarantine);
        EXPECT_FALSE(result.timedOut) << result.output;
        EXPECT_EQ(result.exitStatus, 0) << result.output;
        EXPECT_LE(result.peakKilobytes, MemoryBoundKiB);
        std::cout << "[ peak     ] " << result.peakKilobytes / 1024 << " MiB\n";
        return result.output;
    };
    const fs::path file = prefs() / "preferences.json";
    const std::string saved = R"({"SettingConfig":"{\"openMusic\":false,\"isFirstRun\":false}"})"
                              "\n";
    {
        SCOPED_TRACE("a preference file the game may not read");
        Fresh();
        WriteFile(file, saved);
        // With no permission bits the owner cannot open the file, which gives the "Permission
        // denied" expected below.
        fs::permissions(file, fs::perms::none);
        // Root reads every file, so the game runs as nobody for this.
        std::vector<std::string> asSomeoneElse;
        if (::geteuid() == 0) {
            // setpriv changes to user and group 65534 and drops the extra groups, so no membership
            // of root's is left to grant access. The "--" ends its own options, and what follows
            // is taken as the game's command.
            asSomeoneElse = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                             "--"};
            // The other user has to write its screenshot into `work`. The settings folder is
            // opened as well, so if the file is left alone it is by the game's choice and not
            // because the folder refused the change.
            fs::permissions(work, fs::perms::all);
            fs::permissions(prefs(), fs::perms::all);
        }
        const std::string output = run(asSomeoneElse);
        EXPECT_EQ(Count(output, "[warning] preference file " + file.string() +
                                    " cannot be read (Permission denied); the game runs on its "
                                    "defaults and leaves the file as it is"),
                  "1")
            << output;
        // The right to read is given back after the run, as a test that is not root could not read
        // the file for the comparison either.
        fs::permissions(file, fs::perms::owner_read);
        EXPECT_EQ(Slurp(file), saved);
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read);
        EXPECT_FALSE(fs::exists(prefs() / "preferences.json.corrupt"));
    }
    {
        SCOPED_TRACE("two corrupt preference files in a row");
        // Fresh runs once for both files. The second run has to find the first corrupt file still
        // in place, since that is what forces it to pick another name.
        Fresh();
        const std::string first = R"({"SettingConfig":"{\"openMu)";
        const std::string second = "not JSON at all";
        WriteFile(file, first);
        // The space at the end of the searched text matters: without it, ".corrupt" would also
        // match the start of ".corrupt-2".
        EXPECT_EQ(Count(run({}), "moved it to " + file.string() + ".corrupt "), "1");
        // The first run has saved new settings under this name, and they are replaced by the
        // second corrupt text.
        WriteFile(file, second);
        EXPECT_EQ(Count(run({}), "moved it to " + file.string() + ".corrupt-2 "), "1");
        // Both texts are compared in full, so a second file that overwrote the first, or a copy
        // cut short, would be found.
        EXPECT_EQ(Slurp(prefs() / "preferences.json.corrupt"), first);
        EXPECT_EQ(Slurp(prefs() / "preferences.json.corrupt-2"), second);
        // And the game saved its fresh settings in their place.
        EXPECT_NE(Slurp(file).find("SettingConfig"), std::string::npos);
    }
}

// SIGTERM and SIGINT end the game within a second, while it loads and while it plays.
TEST_F(BadInputTest, StopSignalsEndTheGameWithinASecond) {
    for (const int signal : {SIGTERM, SIGINT}) {
        // The three delays catch the game at different stages, from just after its start at 30 ms
        // to well into play at 1.5 s.
        for (const auto after : {std::chrono::milliseconds(30), std::chrono::milliseconds(300),
                                 std::chrono::milliseconds(1500)}) {
            SCOPED_TRACE(std::to_string(signal) + " after " + std::to_string(after.count()) +
                         " ms");
            Fresh();
            // A million frames keep the game busy far beyond the longest delay, so the end comes
            // from the signal and not from the frame count. Passing "--frames" also keeps Game
            // from adding its 30.
            Reliability::ChildProcess child(Game({"--frames", "1000000"}), SmallQuarantine);
            std::this_thread::sleep_for(after);
            // The clock is read before the signal is sent, so the time includes its delivery. A
            // steady clock is not moved by changes of the system time.
            const auto sent = std::chrono::steady_clock::now();
            child.Signal(signal);
            std::string output;
            // The output is read before the process is waited for, because a child that fills its
            // pipe while nobody reads would block and could not end.
            const bool inTime = child.ReadAllWithin(1.0, output);
            const auto took = std::chrono::steady_clock::now() - sent;
            EXPECT_TRUE(inTime) << output;
            long peak = 0;
            const int status = child.Wait(peak);
            EXPECT_LT(took, std::chrono::seconds(1));
            // Before main has taken the signals their default action ends it, which is as good.
            const bool ended = WIFEXITED(status)
                                   ? WEXITSTATUS(status) == 128 + signal
                                   : WIFSIGNALED(status) && WTERMSIG(status) == signal;
            // A game that handles the signal exits with 128 plus its number, as a shell would
            // report it: 143 for SIGTERM, which is 15, and 130 for SIGINT, which is 2. One that
            // died of the signal must have died of this one and no other.
            EXPECT_TRUE(ended) << status << output;
            EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
        }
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
    // The text goes into the JSON as it is, so it must hold no quotes, backslashes or control
    // characters; a run of "x" and the "<size=" tags are fine.
    const auto title = [this](const std::string& text) {
        return [this, text] {
            WriteFile(assets() / "levels.json",
                      R"([{"step": 1, "title": ")" + text + R"(", "equations": ["1+1=3"]}])");
        };
    };
    std::string unfinishedTags;
    // Six bytes 40,000 times make 240000 bytes, the number in the expected warning.
    for (int i = 0; i < 40000; ++i) {
        unfinishedTags += "<size=";
    }
    const std::string font = (work / "font.ttf").string();
    // The title of 1,040,000 characters makes a level file of 1,040,050 bytes, just below the 1
    // MiB limit, so the file loads and it is the text layout that has to cut it. The font rows
    // share one path, and the lambdas refer to it by reference, which holds because they run
    // within this test.
    const std::vector<Case> cases = {
        {"a 200,000-character title without spaces",
         title(std::string(200000, 'x')),
         {},
         "[warning] a text of 200000 bytes is too long to lay out; only its first 16384 are shown"},
        {"a title as long as a level file may hold",
         title(std::string(1040000, 'x')),
         {},
         "[warning] a text of 1040000 bytes is too long to lay out; only its first 16384 are "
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
         "(is a directory, not a file); drawing with the built-in font"},
    };
    constexpr double SecondsAtMost = 60;  // a sanitizer build; the release build takes 0.1 s
    constexpr long KilobytesAtMost = 256 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Fresh();
        // The font path is in `work`, so the last row's font would still be there, and making the
        // directory would fail on top of the garbage file.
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

// Rows far beyond what the solver can search: each tool ends within its budget with one clear
// message, and the game's hint searches a frame's share at a time, then says there is no hint,
// while the script goes on frame by frame.
TEST_F(BadInputTest, SearchesTooLargeEndWithinTheirBudgets) {
    struct Case {
        std::string input;
        std::function<std::vector<std::string>()> command;
        int status;
        std::string message;
    };
    // The row has 32 characters, the most the board holds, so it is not turned down for its width
    // and reaches the search.
    const std::string slow = "911282424324=4653372258+68638017";
    // The step of 6 in the level is the number of moves the levels tool's message speaks of.
    const auto slowLevel = [this, slow] {
        WriteFile(assets() / "levels.json",
                  R"([{"step": 6, "title": "Slow", "equations": [")" + slow + R"("]}])");
    };
    // Two limits are met: the first row runs out of memory for left sides within 6 moves, the
    // second has too many rows to try within 4. Each has its own wording, so a tool that stopped
    // for the other reason would fail its row.
    const std::vector<Case> cases = {
        {"solve, a row with more left sides than its memory",
         [slow] {
             return std::vector<std::string>{SOLVE_TOOL, slow, "--moves", "6"};
         },
         1,
         "matchsticks-solve: the left sides to keep pass 128 MiB within 6 moves; ask for fewer "
         "moves or a shorter equation"},
        {"solve, a row with more rows to try than its budget",
         [] {
             return std::vector<std::string>{SOLVE_TOOL, "387649390817=3690557-99049359-08",
                                             "--moves", "4"};
         },
         1, "matchsticks-solve: more than 200000000 rows to try within 4 moves"},
        {"levels check",
         [this] {
             return std::vector<std::string>{LEVELS_TOOL, "check",
                                             (assets() / "levels.json").string()};
         },
         1, "levels.json: level 1, equation 1: the left sides to keep pass 128 MiB within 6 moves"},
        {"the game's hint",
         [this] {
             // This table has no step for breaking inputs, so the command writes its own files.
             // The settings say the first run is over, so no first-run view opens in front of the
             // game.
             WriteFile(prefs() / "preferences.json",
                       R"({"SettingConfig":"{\"openMusic\":false,\"isFirstRun\":false}"})");
             // The search takes 200 frames' shares; the notice then stays for 2.5 s.
             WriteFile(work / "hint.txt",
                       "wait 0.5\nkey T\nframes 240\nexpect HintTooLarge\n"
                       "expect-inactive HintGhost\n");
             return Game({"--script", (work / "hint.txt").string(), "--frames", "1"});
         },
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Fresh();
        // The slow level is written for each row, also for the two solver rows, which take their
        // equation from the command line.
        slowLevel();
        const Reliability::Measured run =
            Reliability::RunWithin(RowTimeLimit, c.command(), SmallQuarantine);
        ExpectOneClearEnd(run, c.status, c.message);
        std::cout << "[ peak     ] " << run.peakKilobytes / 1024 << " MiB: " << c.input << "\n";
    }
}

// This is the checksum PNG chunks use, taken one bit at a time: it starts from all ones and is
// inverted at the end. For the text "IEND" it gives 0xAE426082, the checksum of the empty end
// chunk.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        // The cast matters for bytes from 0x80 up: a signed char would be widened with ones and
        // change the upper 24 bits as well.
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) {
            // Subtracting the lowest bit from 0 gives all ones when it is set and 0 when it is
            // not, so the polynomial is mixed in only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The highest byte comes first, the order PNG uses: 258 becomes 00 00 01 02. The string is built
// from a list of characters, so zero bytes are kept and do not end it.
std::string Big32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The length covers the data alone, while the checksum covers the type and the data. A reader
// would refuse the chunk if either were counted differently.
std::string Chunk(const std::string& type, const std::string& data) {
    return Big32(static_cast<std::uint32_t>(data.size())) + type + data + Big32(Crc32(type + data));
}

// An RGBA PNG of one colour, its rows compressed by zlib.
std::string PlainPng(std::uint32_t width, std::uint32_t height) {
    // A PNG row starts with a filter byte, 0 for none, followed by four bytes a pixel. A row of a
    // 4096-pixel picture is therefore 16385 bytes.
    const std::string row = '\0' + std::string(static_cast<std::size_t>(width) * 4, '\x60');
    z_stream stream{};
    // The zeroed stream makes zlib use its own allocation functions, which it looks up at this
    // call. Level 9 keeps a huge one-colour picture small on disk.
    deflateInit(&stream, 9);
    std::string compressed;
    std::string buffer(1 << 16, '\0');
    // There is one turn more than there are rows: the last adds no input and tells zlib to finish,
    // which writes out what it still holds.
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room in the buffer.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(buffer.data(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    // The bytes stand for 8 bits a channel, colour with alpha, and zeros for compression, filter
    // and interlace. The length of 5 must be given, as the text would otherwise end at the first
    // zero byte.
    const std::string header = Big32(width) + Big32(height) + std::string("\x08\x06\0\0\0", 5);
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + Chunk("IDAT", compressed) +
           Chunk("IEND", "");
}

// The lowest byte comes first, the order WAVE files use: Little(8, 2) gives 08 00. `size` can be
// at most 4, because a shift by 32 or more is undefined for this type.
std::string Little(std::uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
    return bytes;
}

// An 8-bit mono PCM WAVE file of silence.
std::string SilentWave(std::uint32_t rate, std::uint32_t samples) {
    // The fields are PCM, one channel, the sample rate, the bytes a second, the bytes a frame and
    // the bits a sample. One byte a sample makes the bytes a second equal to the rate. Together
    // they are the 16 bytes announced below.
    const std::string format = Little(1, 2) + Little(1, 2) + Little(rate, 4) + Little(rate, 4) +
                               Little(1, 2) + Little(8, 2);
    // Eight-bit samples are unsigned in a WAVE file, so silence is the middle value 0x80 and not
    // 0.
    const std::string body = "WAVEfmt " + Little(16, 4) + format + "data" + Little(samples, 4) +
                             std::string(samples, '\x80');
    // The RIFF size counts what follows it: 36 bytes of headers plus the samples, so 2036 for
    // 2,000 samples.
    return "RIFF" + Little(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// Outputs that are no files, limits that count what is really held in memory, and messages
// that name the real cause: each run of the real program within the time limit and the bound.
TEST_F(BadInputTest, OutputsLimitsAndMessagesHoldForEveryProgram) {
    struct Case {
        std::string input;
        std::function<void()> breakIt;
        std::function<std::vector<std::string>()> command;
        int status;
        std::string message;
        // Just the sound rows need settings of their own, and an empty default lets the others
        // leave the field out.
        std::vector<std::string> env = {};
    };
    // The pipe is made in `work`, outside the folders Fresh renews, so the loop removes it before
    // each row.
    const fs::path fifo = work / "ff";
    const auto pipe = [fifo] { ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0); };
    const std::string fifoReason = "cannot write: is a named pipe (FIFO), not a file";
    const auto level = [this](const std::string& text) {
        return [this, text] { WriteFile(assets() / "levels.json", text); };
    };
    const auto levelsCheck = [this] {
        return std::vector<std::string>{LEVELS_TOOL, "check", (assets() / "levels.json").string()};
    };
    const auto game = [this] { return Game(); };
    // The name is passed on as it is, also when it is empty: the row with "" needs an empty
    // argument to reach the tool.
    const auto solve = [](std::string svg) {
        return [svg] { return std::vector<std::string>{SOLVE_TOOL, "6+4=4", "--svg", svg}; };
    };
    const std::string score = (work / "long.score").string();
    // At tempo 30 the four beats of C4 take 8 s, eight times over is 64 s, and 27 sections are
    // 1728 s. The tail of 30 s makes the 1758 s in the message, and at 192000 Hz that is 337536000
    // frames.
    const auto longScore = [score] {
        std::string play = "play";
        for (int i = 0; i < 27; ++i) {
            play += " A";
        }
        WriteFile(score,
                  "tempo 30\nmeter 4\ntail 30\ninstrument keys type=sine\nsection A\n"
                  "keys*8: C4:4 |\nend\n" +
                      play + "\n");
    };
    // Effects play only on the mixer: a windowed run on the silent drivers, a match dragged.
    const auto dragged = [this] {
        // The sound stays on and the first run is over, so the drag reaches the board and its
        // effect is asked for.
        WriteFile(prefs() / "preferences.json",
                  R"({"SettingConfig":"{\"openMusic\":true,\"isFirstRun\":false}"})");
        WriteFile(work / "drag.txt",
                  "wait 0.2\ndrag MatchCell[0]/2/Match MatchCell[2]/3 0.2\n"
                  "wait 0.3\n");
        // There is no "--screenshot" here, since that would run the game offscreen, without the
        // mixer.
        return std::vector<std::string>{MATCHSTICKS,   "--software",
                                        "--assets",    assets().string(),
                                        "--prefs-dir", prefs().string(),
                                        "--script",    (work / "drag.txt").string(),
                                        "--frames",    "5"};
    };
    const std::vector<std::string> silentDrivers{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    // The replaced file is the effect whose name the expected errors give; the rest of the sounds
    // stay as shipped.
    const auto effect = [this](std::string wave) {
        return [this, wave] { WriteFile(assets() / "sound" / "pickup.wav", wave); };
    };
    // The same picture is written under several names, so the game has to hold each one and cannot
    // share a single copy by name. The background's template is replaced by one that shows them
    // all.
    const auto pictures = [this](int count, std::uint32_t width, std::uint32_t height) {
        return [this, count, width, height] {
            const std::string png = PlainPng(width, height);
            std::string children;
            for (int i = 0; i < count; ++i) {
                WriteFile(assets() / ("big" + std::to_string(i) + ".png"), png);
                children += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
                            R"(", "components": [{"type": "Image", "picture": "big)" +
                            std::to_string(i) + R"(.png", "color": "#FFFFFF20"}]})";
            }
            WriteFile(
                assets() / "UI" / "BackgroundView.json",
                R"({"name": "BackgroundView", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                          "components": [{"type": "BackgroundView", "viewType": "Panel",
                                          "panelProperty": {"priority": 0}}],
                          "children": [)" +
                    children + "]}");
        };
    };
    const auto script = [this](std::string text) {
        return [this, text] { WriteFile(work / "script.txt", text); };
    };
    std::string waits;
    for (int i = 0; i < 104'000; ++i) {
        waits += "wait 3600\n";
    }

    // Several rows sit just behind another limit. One 4096 x 4096 picture is 16777216 pixels, the
    // whole allowance, so eight cannot be held together. An effect of 1,000,000 samples at 8000 Hz
    // is a small file, but its 125 s become 5512500 frames at 44100 Hz, 22050000 bytes at four
    // bytes each.
    const std::vector<Case> cases = {
        {"a named pipe as the screenshot",
         [fifo] { ASSERT_EQ(::mkfifo((fifo.string() + ".png").c_str(), 0600), 0); },
         [this, fifo] {
             // The command is spelled out because Game() names a screenshot file of its own, and
             // here the pipe has to be the output.
             return std::vector<std::string>{
                 MATCHSTICKS,   "--software",     "--assets",     assets().string(),
                 "--prefs-dir", prefs().string(), "--screenshot", fifo.string() + ".png"};
         },
         1, "ff.png\": " + fifo.string() + ".png: is a named pipe (FIFO), not a file"},
        {"a named pipe as solve --svg", pipe, solve(fifo.string()), 1, fifoReason},
        {"a named pipe as check --svg", pipe,
         [this, fifo] {
             return std::vector<std::string>{
                 LEVELS_TOOL, "check", (assets() / "levels.json").string(), "--svg", fifo.string()};
         },
         1, fifoReason},
        {"a named pipe as synth render -o", pipe,
         [fifo] {
             return std::vector<std::string>{
                 SYNTH_TOOL, "render",
                 std::string(MATCHSTICKS_SOURCE_DIR) + "/tools/synth/effects/button.score", "-o",
                 fifo.string()};
         },
         1, fifoReason},
        {"solve --svg a directory", [] {}, solve(fs::temp_directory_path().string()), 1,
         "cannot write: is a directory, not a file"},
        {"solve --svg in a missing directory", [] {}, solve((work / "missing" / "x.svg").string()),
         1, "cannot write: No such file or directory"},
        {"solve --svg \"\"", [] {}, solve(""), 1, "\"\": cannot write: no file name given"},
        {"a script of 104,000 hour-long waits", script(waits),
         [this] {
             return Game({"--script", (work / "script.txt").string()});
         },
         2, "script line 2: the script's waits, drags and frames add up to more than 3600 seconds"},
        {"a script line with control bytes and bytes that are not UTF-8",
         script(std::string("jump\x1b[2J\xff\0!", 11)),
         [this] {
             // The script holds 11 bytes, one of them zero, which is why its length is given in
             // the row. The bytes outside printable ASCII must come back as \x1b, \xff and \x00,
             // so the message cannot send a control sequence to the terminal.
             return Game({"--script", (work / "script.txt").string()});
         },
         2, "unknown command \"jump\\x1b[2J\\xff\\x00!\""},
        {"an effect of 2,000 samples at 1 Hz", effect(SilentWave(1, 2000)), dragged, 0,
         "[error] cannot load the sound \"sound/pickup.wav\": its rate of 1 Hz is outside 8000 "
         "to 192000 Hz",
         silentDrivers},
        {"an effect of 1 MiB at 1000 Hz", effect(SilentWave(1000, 1u << 20)), dragged, 0,
         "its rate of 1000 Hz is outside 8000 to 192000 Hz", silentDrivers},
        {"an effect of 125 s at 8000 Hz", effect(SilentWave(8000, 1000000)), dragged, 0,
         "it takes 22050000 bytes once converted to 44100 Hz; an effect may take at most 8 MiB",
         silentDrivers},
        {"a window of 16384 x 16384", [] {},
         [this] {
             // A side of 16384 is beyond the 8192 allowed, so this is refused as a number, before
             // the area is looked at.
             return Game({"--window", "16384x16384"});
         },
         2, "--window needs a whole number from 64 to 8192"},
        {"a window of 8192 x 8192", [] {},
         [this] {
             // Both sides are within their range here, but together they make 67108864 pixels,
             // four times what a window may have. The two limits need separate checks.
             return Game({"--window", "8192x8192"});
         },
         2, "--window 8192x8192 is 67108864 pixels; a window may have at most 16777216"},
        {"eight 4096 x 4096 pictures in the background", pictures(8, 4096, 4096), game, 0,
         "[error] cannot make the picture \"big7.png\": its 16777216 pixels would take the "
         "pictures held past 16777216 pixels together"},
        {"a 1 x 100000 picture", pictures(1, 1, 100000), game, 0,
         "1 x 100000: its height of 100000 px is more than 16384"},
        {"a score that renders past the frames a render may hold", longScore,
         [score, this] {
             return std::vector<std::string>{SYNTH_TOOL,
                                             "render",
                                             score,
                                             "--rate",
                                             "192000",
                                             "-o",
                                             (work / "long.wav").string()};
         },
         1, "renders 1758 s with its tail at 192000 Hz, 337536000 frames; at most 10000000"},
        {"a key given twice in a level file (game)",
         level(R"([{"step": 1, "title": "A", "equations": ["6+4=4"], "equations": []}])"), game, 0,
         "[error] levels.json: not valid JSON: the key \"equations\" appears twice in one "
         "object"},
        {"a key given twice in a template",
         [this] {
             // The two values differ, so taking either one in silence would hide a mistake from
             // whoever wrote the template.
             WriteFile(assets() / "UI" / "HelpView.json",
                       R"({"name": "HelpView", "name": "Other", "components": []})");
         },
         [this] {
             WriteFile(work / "help.txt", "wait 0.5\nclick TopView/Help\nwait 0.5\n");
             return Game({"--script", (work / "help.txt").string(), "--frames", "1"});
         },
         0, "file: not valid JSON (the key \"name\" appears twice in one object)"},
        {"a key given twice in a level file (levels tool)",
         level(R"([{"step": 1, "step": 2, "title": "A", "equations": ["6+4=4"]}])"), levelsCheck, 1,
         "the key \"step\" appears twice in one object"},
        {"a step past 64 bits (game)",
         level(R"([{"step": 18446744073709551616, "title": "A", "equations": ["6+4=4"]}])"), game,
         0, "level 1: \"step\" is beyond the 32-bit range"},
        {"a step past 64 bits (levels tool)",
         level(R"([{"step": 18446744073709551616, "title": "A", "equations": ["6+4=4"]}])"),
         levelsCheck, 1, "level 1: \"step\" is beyond the 32-bit range"},
        {"a step of 0", level(R"([{"step": 0, "title": "A", "equations": ["6+4=4"]}])"), game, 0,
         "[warning] levels.json: level 1 has a step of 0; a level needs at least 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Fresh();
        // Fresh leaves these two paths alone, and mkfifo fails when its path already exists.
        fs::remove_all(fifo);
        fs::remove_all(fifo.string() + ".png");
        c.breakIt();
        std::vector<std::string> env = SmallQuarantine;
        env.insert(env.end(), c.env.begin(), c.env.end());
        const Reliability::Measured run = Reliability::RunWithin(RowTimeLimit, c.command(), env);
        ExpectOneClearEnd(run, c.status, c.message);
        std::cout << "[ peak     ] " << run.peakKilobytes / 1024 << " MiB: " << c.input << "\n";
    }
}

// Output that is lost is a failure: every program's standard output on a full device.
TEST_F(BadInputTest, EveryProgramSaysWhenItsOutputIsLost) {
    // One fresh copy serves all the commands, as none of them is asked to write a file.
    Fresh();
    const std::string levels = (assets() / "levels.json").string();
    const std::string score =
        std::string(MATCHSTICKS_SOURCE_DIR) + "/tools/synth/effects/button.score";
    std::vector<std::vector<std::string>> commands = {
        {LEVELS_TOOL, "show", levels},
        {LEVELS_TOOL, "check", levels},
        {LEVELS_TOOL, "judge", "3+3=6", "6+4=4"},
        {LEVELS_TOOL, "generate", "#+#=#", "--moves", "1", "--count", "20"},
        {SOLVE_TOOL, "6+4=4"},
        {SOLVE_TOOL, "6+4=4", "--json"},
        {SYNTH_TOOL, "info", score},
        {SYNTH_TOOL, "tracks", score},
        {MATCHSTICKS, "--help"},
    };
#ifdef EXERCISE_TOOL
    // This program is listed only in builds that define its path.
    commands.push_back({EXERCISE_TOOL, "--list"});
#endif
    for (const auto& command : commands) {
        std::string shown;
        for (const std::string& word : command) {
            // The trace shows file names without their folders, so a failure reads like the
            // command somebody would type.
            shown += fs::path(word).filename().string() + " ";
        }
        SCOPED_TRACE(shown);
        // The shell only redirects the output. The last "sh" becomes $0 and the command's words
        // become "$@", so characters such as '#' need no quoting. exec puts the program in the
        // shell's place, so the status is the program's own. Standard error is not redirected, so
        // the message can still be read.
        std::vector<std::string> args{"/bin/sh", "-c", "exec \"$@\" > /dev/full", "sh"};
        args.insert(args.end(), command.begin(), command.end());
        const Reliability::Measured run =
            Reliability::RunWithin(RowTimeLimit, args, SmallQuarantine);
        EXPECT_FALSE(run.timedOut) << run.output;
        // Writes to /dev/full fail for lack of space. With buffered output that may show only when
        // the buffer is flushed, so a program has to check again before it ends or it would report
        // success.
        EXPECT_EQ(run.exitStatus, 1) << run.output;
        EXPECT_NE(run.output.find(": cannot write the output"), std::string::npos) << run.output;
    }
}

// Two games on one settings folder: one turns the sound off while the other, in its first run,
// closes the first-run view afterwards; both choices are kept.
TEST_F(BadInputTest, TwoGamesOnOneSettingsFolderBothKeepTheirChoices) {
    Fresh();
    const fs::path shots = work / "b";
    fs::create_directories(shots);
    // B has loaded its settings once its first shot is written; it saves only at the end, a
    // thousand frames later, and is held still meanwhile.
    WriteFile(work / "b.txt", "screenshot loaded.png\nwait 20\nkey H\nwait 0.5\n");
    // B is started on its own and not through RunWithin, because the test has to stop it halfway
    // and let it go on later.
    Reliability::ChildProcess b(
        {MATCHSTICKS, "--software", "--prefs-dir", prefs().string(), "--script",
         (work / "b.txt").string(), "--screenshot", (shots / "end.png").string(), "--frames", "1"},
        SmallQuarantine);
    while (!fs::exists(shots / "loaded.png")) {
        // With WNOHANG the call gives 0 while B is still running. Without this check a B that
        // ended early would leave the loop waiting for a file that no one will write.
        ASSERT_EQ(::waitpid(b.Pid(), nullptr, WNOHANG), 0) << "B ended before its first shot";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // SIGSTOP cannot be caught or ignored, so B stays frozen with the settings it loaded before A
    // changed them.
    b.Signal(SIGSTOP);
    EXPECT_FALSE(fs::exists(prefs() / "preferences.json"));  // B has saved nothing yet

    WriteFile(work / "a.txt", "wait 1\nkey M\nwait 0.5\n");
    // A runs from start to end while B is stopped, so its save falls between B's loading and B's
    // saving.
    const Reliability::Measured a = Reliability::RunWithin(
        RowTimeLimit,
        {MATCHSTICKS, "--software", "--prefs-dir", prefs().string(), "--script",
         (work / "a.txt").string(), "--screenshot", (work / "a.png").string(), "--frames", "1"},
        SmallQuarantine);
    // This is an ASSERT because the rest of the test means nothing without A's save.
    ASSERT_EQ(a.exitStatus, 0) << a.output;
    // A turned the sound off but did not close the first-run view, so isFirstRun is still true.
    EXPECT_EQ(Slurp(prefs() / "preferences.json"),
              R"({"SettingConfig":"{\"openMusic\":false,\"isFirstRun\":true}"})"
              "\n");

    b.Signal(SIGCONT);
    std::string output;
    // The output is drained first and the process waited for afterwards, so B cannot block on a
    // full pipe.
    EXPECT_TRUE(b.ReadAllWithin(RowTimeLimit, output)) << output;
    EXPECT_EQ(b.Wait(), 0) << output;
    // B loaded its settings when the sound was still on. Had it written all it held, openMusic
    // would be true again; the false shows that B's save changed isFirstRun and kept the choice A
    // had made.
    EXPECT_EQ(Slurp(prefs() / "preferences.json"),
              R"({"SettingConfig":"{\"openMusic\":false,\"isFirstRun\":false}"})"
              "\n");
}

}  // namespace
