/*
 * Launches the game in an offscreen front end, resizes its window and checks that the layout and a
 * drag still work at each size. Mouse input goes through SDL's event queue with a frame run after
 * each event, and targets are found by projecting a node's world corners to screen pixels, so
 * presses follow the current layout. The same running game serves each window size, so a pass has
 * to end with the replay that restores the row and the step count for the next one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SdlTestSupport.h"
#include "engine/core/RectTransform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/CurrentServices.h"
#include "host/ScriptPlayer.h"
#include "launch/GameLaunch.h"
#include "platform/sdl/FrontEnd.h"
#include "play/GameView.h"
#include "play/MatchCell.h"

namespace {

// The game in a desktop window whose shape changes under it.
class WindowShapeTest : public ::testing::Test {
protected:
    WindowShapeTest() {
        services.Keep<Engine::Resources>()
            .Keep<Engine::PreferenceStore>()
            .Keep<Engine::MusicOutput>()
            .KeepConsole();
        Sdl::FrontEndOptions options;
        options.offscreen = true;
        options.assetDirectory = SdlTest::AssetDirectory();
        frontEnd = std::make_unique<Sdl::FrontEnd>(options);
        resources =
            std::make_unique<Engine::Resources>(frontEnd->SharedAssets(), GameComponentRegistry());
        // Stored before LaunchGame is handed prefs, so the game starts with these settings already
        // in place.
        prefs.Set("SettingConfig", R"({"openMusic":false,"isFirstRun":false})");
        LaunchGame(frontEnd->GetScene(), *resources, prefs, frontEnd->Music());
        Frames(60);
    }
    ~WindowShapeTest() override {
        // The front end goes first, by hand: members are destroyed in reverse order of
        // declaration, which would otherwise end prefs and resources while the scene launched with
        // them still exists.
        frontEnd->Shutdown();
        frontEnd.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            frontEnd->Frame();
        }
    }
    // A missing path records a failure and yields the first root node, so the reference stays
    // valid and the test runs on.
    Engine::Node& Find(const std::string& path) {
        Engine::Node* node = Host::ScriptPlayer::FindNode(frontEnd->GetScene(), path);
        if (!node) {
            ADD_FAILURE() << "no " << path;
            return frontEnd->GetScene().Root(0);
        }
        return *node;
    }
    // A node's box on the screen, in pixels: left, top, right, bottom.
    SDL_FRect Box(const std::string& path) {
        const auto corners = Find(path).Transform().WorldCorners();
        const Engine::Camera& camera = frontEnd->GetScene().GetCamera();
        // Starting from inverted extremes lets the first corner replace each one, and the result
        // does not depend on the order of the corners.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const auto& corner : corners) {
            const Engine::Vec2 at = camera.WorldToScreen(corner);
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            top = std::min(top, at.y);
            bottom = std::max(bottom, at.y);
        }
        // The last two fields are width and height: corners from x 100 to 148 give x 100 and w 48,
        // so callers add them to get the right edge.
        return {left, top, right - left, bottom - top};
    }
    // A failed assertion here leaves only Push; the calling helper carries on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, SDL_FPoint at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(at.x);
            e.motion.y = static_cast<int>(at.y);
            // Motion reports the left button as held even before a press, as in the first move of
            // Drag.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
        }
        Push(e);
        Frames(1);
    }
    static SDL_FPoint Centre(const SDL_FRect& box) {
        return {box.x + box.w / 2, box.y + box.h / 2};
    }
    // Takes 15 frames: a move, the press, twelve equal moves and the release. From x 120 to 360
    // each move is 20 pixels, and the twelfth, with t at 1, reaches the target before the release.
    void Drag(SDL_FPoint from, SDL_FPoint to) {
        Mouse(SDL_MOUSEMOTION, from);
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int i = 1; i <= 12; ++i) {
            const float t = static_cast<float>(i) / 12;
            Mouse(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Mouse(SDL_MOUSEBUTTONUP, to);
    }
    GameView& Play() { return *Find("GameView").GetComponent<GameView>(); }

    Engine::CurrentServices services;
    std::unique_ptr<Sdl::FrontEnd> frontEnd;
    std::unique_ptr<Engine::Resources> resources;
    Engine::PreferenceStore prefs;
};

// Portrait, landscape and portrait again: the canvas takes the window's shape, the board, the
// delete area and the top bar lie wholly in the window, the buttons stay at least 48 points,
// and a match dragged onto the delete area is taken away (a step spent) at each shape.
TEST_F(WindowShapeTest, TheLayoutFollowsTheWindowFromPortraitToLandscapeAndBack) {
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{960, 540}, Shape{540, 960}, Shape{1280, 720}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        SDL_SetWindowSize(frontEnd->Window(), shape.width, shape.height);
        Frames(30);
        // Fatal, because the checks below compare boxes with the requested size.
        ASSERT_EQ(frontEnd->OutputWidth(), shape.width);
        const Engine::Vec2 canvas = frontEnd->GetScene().CanvasSize();
        EXPECT_EQ(canvas.x > canvas.y, shape.width > shape.height);
        EXPECT_NEAR(canvas.x / canvas.y,
                    static_cast<float>(shape.width) / static_cast<float>(shape.height), 0.01f)
            << "no bars around the canvas";
        for (const char* name : {"GameView/Board", "GameView/DeleteArea", "TopView"}) {
            const SDL_FRect box = Box(name);
            EXPECT_GE(box.x, -0.5f) << name;
            EXPECT_GE(box.y, -0.5f) << name;
            EXPECT_LE(box.x + box.w, static_cast<float>(shape.width) + 0.5f) << name;
            EXPECT_LE(box.y + box.h, static_cast<float>(shape.height) + 0.5f) << name;
        }
        for (const char* name :
             {"TopView/Help", "TopView/Replay", "TopView/Hint", "TopView/Sound"}) {
            const SDL_FRect box = Box(name);
            EXPECT_GE(box.w, 48) << name;
            EXPECT_GE(box.h, 48) << name;
        }

        const int before = Play().remainStep;
        ASSERT_GT(before, 0);
        MatchCell& cell = *Find("MatchCell[4]").GetComponent<MatchCell>();
        // Holds in later passes only because the replay put this match back.
        ASSERT_TRUE(cell.ContainsItem(5));
        // Both centres are measured before the press, at the current window size.
        Drag(Centre(Box("MatchCell[4]/5/Match")), Centre(Box("GameView/DeleteArea")));
        Frames(30);
        EXPECT_EQ(Play().remainStep, before - 1);
        EXPECT_FALSE(cell.ContainsItem(5)) << "the match went to the delete area";
        // The one step is spent: "Out of steps", whose button puts the row back.
        Frames(150);
        const SDL_FPoint replay = Centre(Box("GameOverView/Panel/Replay"));
        EXPECT_GE(replay.y, 0);
        EXPECT_LE(replay.y, static_cast<float>(shape.height));
        Mouse(SDL_MOUSEMOTION, replay);
        Mouse(SDL_MOUSEBUTTONDOWN, replay);
        Mouse(SDL_MOUSEBUTTONUP, replay);
        Frames(60);
        EXPECT_EQ(Play().remainStep, before) << "replayed";
    }
}

}  // namespace
