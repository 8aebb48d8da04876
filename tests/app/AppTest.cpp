#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "app/DemoScene.h"
#include "app/GameStartup.h"
#include "platform/sdl/Screenshot.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

::testing::AssertionResult Near(const Sdl::Pixels& pixels, int x, int y, Rgb want,
                                int tolerance = 3) {
    const std::uint32_t p = pixels.At(x, y);
    const Rgb got{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
                  static_cast<int>((p >> 8) & 255)};
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got.r << ", "
                                         << got.g << ", " << got.b << ")";
}

// The app as the command line runs it, in this process, on the front end's own scene (and,
// once, on the game).
// Screenshots are 540 x 960: half a canvas unit per pixel.
class AppTest : public ::testing::Test {
protected:
    AppTest() {
        const char* root = std::getenv("MATCHSTICKS_SOURCE_DIR");
        assets = std::string(root ? root : ".") + "/assets";
        dir = fs::temp_directory_path() / ("matchsticks-app-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~AppTest() override { fs::remove_all(dir); }

    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--assets", assets});
        std::vector<std::string_view> views(args.begin(), args.end());
        return RunApp(ParseOptions(views), BuildDemoScene);
    }
    std::string Script(const std::string& text) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << text;
        return file.string();
    }
    Sdl::Pixels Shot(const std::string& name = "shot.png") {
        auto pixels = Sdl::LoadPng((dir / name).string());
        EXPECT_TRUE(pixels.has_value()) << name;
        return pixels ? std::move(*pixels) : Sdl::Pixels{};
    }
    std::string ShotPath() const { return (dir / "shot.png").string(); }

    std::string assets;
    fs::path dir;
};

constexpr Rgb Background{31, 48, 61};
constexpr Rgb Orange{242, 140, 38};

TEST_F(AppTest, ScreenshotShowsTheScene) {
    ASSERT_EQ(Run({"--screenshot", ShotPath()}), 0);
    const Sdl::Pixels shot = Shot();
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    // The draggable piece at (540, 1500), 160 units wide.
    EXPECT_TRUE(Near(shot, 234, 714, Orange));
    EXPECT_TRUE(Near(shot, 226, 714, Background));
    // The checker picture at half opacity: its top-left square is white blended half-way.
    EXPECT_TRUE(Near(shot, 82, 522, {143, 152, 158}));
    // The title's white letters.
    int ink = 0;
    for (int y = 35; y < 135; ++y) {
        for (int x = 20; x < 520; ++x) {
            ink += shot.At(x, y) >> 8 == 0xFFFFFF;
        }
    }
    EXPECT_GT(ink, 500);
}

TEST_F(AppTest, ScriptDragsThePieceThroughTheWindow) {
    ASSERT_EQ(Run({"--screenshot", ShotPath(), "--script",
                   Script("drag Draggable 270,400\nscreenshot dragged.png\ntouch-drag 270,400 "
                          "810,400\n")}),
              0);
    const Sdl::Pixels dragged = Shot("dragged.png");
    EXPECT_TRUE(Near(dragged, 135 - 36, 200 - 36, Orange));
    EXPECT_TRUE(Near(dragged, 234, 714, Background));
    const Sdl::Pixels last = Shot();
    EXPECT_TRUE(Near(last, 405 - 36, 200 - 36, Orange));
    EXPECT_TRUE(Near(last, 135 - 36, 200 - 36, Background));
}

TEST_F(AppTest, HelpKeyOpensThePanelAndEscapeClosesIt) {
    ASSERT_EQ(Run({"--screenshot", ShotPath(), "--frames", "1", "--script",
                   Script("expect-inactive Help\nkey H\nwait 0.5\nexpect Canvas/Help\n"
                          "screenshot help.png\nkey Escape\nframes 1\nexpect-inactive Help\n")}),
              0);
    EXPECT_TRUE(Near(Shot("help.png"), 50, 645, {21, 22, 29}));
    EXPECT_TRUE(Near(Shot(), 50, 645, Background));
}

TEST_F(AppTest, FailedScriptIsStatusOneAndStillWritesTheFrame) {
    EXPECT_EQ(Run({"--screenshot", ShotPath(), "--script", Script("expect Canvas/Help\n")}), 1);
    EXPECT_TRUE(fs::exists(ShotPath()));
}

TEST_F(AppTest, UnusableCommandLinesAreUsageErrors) {
    EXPECT_EQ(Run({"--screenshot", ShotPath(), "--script", Script("jump 1,2\n")}), 2);
    EXPECT_EQ(Run({"--screenshot", ShotPath(), "--script", (dir / "none.txt").string()}), 2);
    EXPECT_EQ(Run({"--screenshot", ShotPath(), "--assets", dir.string()}), 2)
        << "a directory without the game's assets";
    EXPECT_FALSE(fs::exists(ShotPath()));
    EXPECT_EQ(Run({"--help"}), 0);
}

// The whole game in the window: a first launch, the help opened and closed by the keys, and
// the first equation solved by dragging a match, all through the window's input path.
TEST_F(AppTest, ScriptedSessionSolvesTheFirstEquation) {
    // The game's assets with a level file of the test's own.
    const fs::path gameAssets = dir / "assets";
    fs::create_directories(gameAssets);
    for (const char* part : {"UI", "music", "help.json"}) {
        fs::create_symlink(fs::path(assets) / part, gameAssets / part);
    }
    std::ofstream(gameAssets / "levels.json")
        << R"([{"step": 1, "title": "Inside a digit", "equations": ["1+1=3", "2+1=5"]}])";
    const std::string script = Script(R"(wait 0.5
expect FirstRunView
key H                     # the first-run view points at Help
wait 0.5
expect HelpView
expect-inactive FirstRunView
key Escape
wait 0.5
expect-inactive HelpView
expect-inactive SuccessView
drag MatchCell[4]/5/Match MatchCell[4]/1 0.3   # 3 -> 2: 1+1=2
wait 0.8                  # the landing, then the board's celebration
expect SuccessView
)");
    std::vector<std::string> args = {"--assets", gameAssets.string(), "--screenshot",
                                     ShotPath(), "--script",          script};
    std::vector<std::string_view> views(args.begin(), args.end());
    EXPECT_EQ(RunApp(ParseOptions(views), GameSceneSetup()), 0);
}

// Screenshots of every frame after "Next": the new row grows out of nothing. No frame shows it
// at full size before its appearing animation (it once did, then shrank away and came back).
TEST_F(AppTest, AfterNextNoFrameShowsTheNewRowAtFullSizeBeforeItGrows) {
    const fs::path gameAssets = dir / "assets";
    fs::create_directories(gameAssets);
    for (const char* part : {"UI", "music", "help.json"}) {
        fs::create_symlink(fs::path(assets) / part, gameAssets / part);
    }
    std::ofstream(gameAssets / "levels.json")
        << R"([{"step": 1, "title": "T", "equations": ["8=9", "8=9"]}])";
    std::string text = R"(wait 0.5
key H
wait 0.5
key Escape
wait 0.5
drag MatchCell[0]/1/Match DeleteArea
wait 1
expect SuccessView
click SuccessView/Panel/Next
)";
    constexpr int kShots = 16;
    for (int i = 0; i < kShots; ++i) {
        text += "screenshot after" + std::to_string(i) + ".png\nframes 1\n";
    }
    std::vector<std::string> args = {"--assets", gameAssets.string(), "--screenshot",
                                     ShotPath(), "--frames",          "1",
                                     "--script", Script(text)};
    std::vector<std::string_view> views(args.begin(), args.end());
    ASSERT_EQ(RunApp(ParseOptions(views), GameSceneSetup()), 0);
    // The width of what is drawn in the colour of a match's stick across the board's rows.
    const auto rowWidth = [](const Sdl::Pixels& pixels) {
        int left = 1 << 30, right = -1;
        for (int y = 270; y < 520; ++y) {
            for (int x = 0; x < 540; ++x) {
                const std::uint32_t p = pixels.At(x, y);
                const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 255),
                          b = static_cast<int>((p >> 8) & 255);
                if (std::abs(r - 0xE8) < 12 && std::abs(g - 0xC4) < 12 && std::abs(b - 0x8A) < 12) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right >= left ? right - left + 1 : 0;
    };
    std::vector<int> widths;
    for (int i = 0; i < kShots; ++i) {
        widths.push_back(rowWidth(Shot("after" + std::to_string(i) + ".png")));
    }
    const int full = rowWidth(Shot());
    ASSERT_GT(full, 100);
    EXPECT_LT(widths.front(), full / 3) << "the first frame after Next";
    for (int i = 1; i < kShots; ++i) {
        EXPECT_GE(widths[i], widths[i - 1]) << "frame " << i << " shrank";
    }
    // Growing with an easing, the last frames of the 0.2 s are within a pixel of full size.
    for (int i = 0; i < 5; ++i) {
        EXPECT_LT(widths[i], full) << "frame " << i << " at full size before the animation";
    }
    EXPECT_EQ(widths.back(), full);
}

// The scripted session's equation (1+1=3) with the keys alone, through the window's key events: the
// help closed by Enter, the 3's lower right match selected with the arrows and picked up with
// Space, carried to the lower left and dropped with Enter; then Enter presses "Next".
TEST_F(AppTest, KeyboardOnlySessionSolvesTheFirstEquationAndEnterPressesNext) {
    const fs::path gameAssets = dir / "assets";
    fs::create_directories(gameAssets);
    for (const char* part : {"UI", "music", "help.json"}) {
        fs::create_symlink(fs::path(assets) / part, gameAssets / part);
    }
    std::ofstream(gameAssets / "levels.json")
        << R"([{"step": 1, "title": "Inside a digit", "equations": ["1+1=3", "2+1=5"]}])";
    const std::string script = Script(R"(wait 0.5
key H
wait 0.5
expect HelpView
key Return                # the help's default button: Close
wait 0.5
expect-inactive HelpView
key Left                  # the last match of the row: the 3's middle bar
key Down                  # its bottom bar
key Right                 # its lower right match
expect KeyCursor
key Space                 # picked up
key Left
key Left                  # carried to the lower left
expect-inactive SuccessView
key Return                # dropped: 1+1=2
wait 1                    # the board celebrates, then the success screen fades in
expect SuccessView
key Return                # "Next"
wait 0.5
expect-inactive SuccessView
)");
    std::vector<std::string> args = {"--assets", gameAssets.string(), "--screenshot",
                                     ShotPath(), "--script",          script};
    std::vector<std::string_view> views(args.begin(), args.end());
    EXPECT_EQ(RunApp(ParseOptions(views), GameSceneSetup()), 0);
}

// The game's settings reach the disk when the run ends, through the engine's quit hooks.
TEST_F(AppTest, SettingsAreWrittenWhenTheRunEnds) {
    const fs::path prefs = dir / "settings" / "deep";
    std::vector<std::string> args = {"--assets", assets, "--screenshot", ShotPath(),
                                     "--frames", "1",    "--prefs-dir",  prefs.string()};
    std::vector<std::string_view> views(args.begin(), args.end());
    bool current = false;
    ASSERT_EQ(RunApp(ParseOptions(views),
                     [&](StartupContext& context) {
                         current = &Engine::PreferenceStore::Current() == &context.prefs &&
                                   Engine::Resources::Current() == &context.resources;
                         context.prefs.Set("SettingConfig", "{\"openMusic\":false}");
                     }),
              0);
    EXPECT_TRUE(current);
    std::ifstream file(prefs / "preferences.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("SettingConfig"), std::string::npos) << text.str();
}

}  // namespace
