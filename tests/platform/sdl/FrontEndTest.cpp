#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/runtime/QuitHooks.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Platform.h"
#include "engine/ui/PointerEvent.h"
#include "platform/sdl/ErrorBox.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// Notes presses and drags in the order they arrive. It does not handle pointer-up, so a release
// shows here only as the end of a drag.
class Presses final : public Engine::Behaviour,
                      public Engine::PointerDownHandler,
                      public Engine::BeginDragHandler,
                      public Engine::DragHandler,
                      public Engine::EndDragHandler {
public:
    void OnPointerDown(Engine::PointerEvent& e) override { Add("down", e); }
    void OnBeginDrag(Engine::PointerEvent& e) override { Add("begin", e); }
    void OnDrag(Engine::PointerEvent& e) override { Add("drag", e); }
    void OnEndDrag(Engine::PointerEvent& e) override { Add("end", e); }
    std::vector<std::string> kinds;
    // Where the latest event of any kind happened, in output pixels.
    Engine::Vec2 last;

private:
    void Add(const char* what, const Engine::PointerEvent& e) {
        kinds.emplace_back(what);
        last = e.position;
    }
};

Sdl::FrontEndOptions Options(bool offscreen) {
    Sdl::FrontEndOptions options;
    options.offscreen = offscreen;
    options.assetDirectory = SdlTest::AssetDirectory();
    return options;
}

// The test main sets SDL_VIDEODRIVER=dummy, so even an on-screen front end runs without a
// display.
class FrontEndTest : public ::testing::Test {
protected:
    // The target is stretched over the whole canvas so that a press anywhere lands on it. Its
    // colour is read back in CaptureReadsTheDrawnFrame, so a change here must be made there too.
    void Open(bool offscreen = true) {
        frontEnd = std::make_unique<Sdl::FrontEnd>(Options(offscreen));
        Engine::Node& target = frontEnd->GetScene().CreateNode("Target");
        target.Transform().Stretch();
        target.AddComponent<Engine::Image>().SetColor({0.2f, 0.3f, 0.4f, 1});
        presses = &target.AddComponent<Presses>();
    }
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on an error, so only 1 will do. A failed ASSERT leaves this helper, not the test that
    // called it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void PushMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches, while the mouse
    // helpers above take whole window coordinates.
    static void PushFinger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 5;
        e.tfinger.fingerId = 9;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }

    std::unique_ptr<Sdl::FrontEnd> frontEnd;
    // Points into the front end's scene, so it must not be used after frontEnd is reset.
    Presses* presses = nullptr;
};

// Without a display SDL falls back to a driver that shows nothing; a window there would be a
// game nobody sees, so the front end refuses with the reason, unless the driver was asked for.
TEST(FrontEndDisplayTest, NoDisplayIsAClearErrorUnlessADriverWithoutOneWasAskedFor) {
    // A machine without a display, whatever this one has (each test runs in a process of its
    // own, so nothing else sees the change).
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::string chosen = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    unsetenv("SDL_VIDEODRIVER");
    try {
        Sdl::FrontEnd frontEnd(Options(false));
        ADD_FAILURE() << "opened a window on " << SDL_GetCurrentVideoDriver();
    } catch (const Sdl::FrontEndError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("no display to show the window on", 0), 0u)
            << error.what();
    }
    {
        Sdl::FrontEnd offscreen(Options(true));  // asked for: fine
        offscreen.Frame();
    }
    setenv("SDL_VIDEODRIVER", chosen.empty() ? "dummy" : chosen.c_str(), 1);
    Sdl::FrontEnd dummy(Options(false));  // asked for through the environment: fine too
    dummy.Frame();
}

TEST_F(FrontEndTest, MouseDragThroughSdlsQueue) {
    Open();
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    PushMotion(150, 120);
    frontEnd->Frame();
    PushMotion(200, 300);
    PushButton(SDL_MOUSEBUTTONUP, 200, 300);
    frontEnd->Frame();
    // The press gives "down", the first move "begin" and "drag", the second move the other "drag",
    // and the release "end".
    EXPECT_EQ(presses->kinds, (std::vector<std::string>{"down", "begin", "drag", "drag", "end"}));
    EXPECT_EQ(presses->last, Engine::Vec2(200, 300));
}

// What SDL does with a real touch: the finger events, each followed by a made-up mouse event.
TEST_F(FrontEndTest, TouchDragIsOnePressDespiteTheMadeUpMouse) {
    Open();
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
    // The same spot as the finger: 0.5 x 540 = 270 and 0.5 x 960 = 480. SDL_TOUCH_MOUSEID marks
    // the event as made from a touch; if it were taken as a real mouse, a second "down" would be
    // recorded.
    PushButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID);
    frontEnd->Frame();
    PushFinger(SDL_FINGERMOTION, 0.5f, 0.75f);
    PushMotion(270, 720, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERUP, 0.5f, 0.75f);
    PushButton(SDL_MOUSEBUTTONUP, 270, 720, SDL_TOUCH_MOUSEID);
    frontEnd->Frame();
    EXPECT_EQ(presses->kinds, (std::vector<std::string>{"down", "begin", "drag", "end"}));
    EXPECT_EQ(presses->last, Engine::Vec2(270, 720));
}

TEST_F(FrontEndTest, WindowCloseEndsTheRunAndQuitHooksRunOnce) {
    Open(false);
    int flushed = 0;
    // The hook refers to the local counter, so it must have run before this test returns.
    Engine::QuitHooks::Add([&] { ++flushed; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run(), which would otherwise have no reason to return.
    Push(quit);
    frontEnd->Run();  // returns once the close is read
    EXPECT_TRUE(frontEnd->QuitRequested());
    // Leaving the loop only notes the request; the hooks wait for Shutdown().
    EXPECT_EQ(flushed, 0);
    frontEnd->Shutdown();
    frontEnd->Shutdown();
    // Neither the second Shutdown() nor the destructor may run the hook again.
    frontEnd.reset();
    EXPECT_EQ(flushed, 1);
}

// Nothing moving: the front end stops drawing and may sleep; a tween wakes it until it ends.
TEST_F(FrontEndTest, StillScenesAreDrawnOnceAndLetTheLoopSleep) {
    Open(false);
    for (int i = 0; i < 4; ++i) {
        frontEnd->Frame();
    }
    // Four frames of an unchanged scene cost a single draw, the first.
    EXPECT_EQ(frontEnd->DrawnCount(), 1u);
    EXPECT_TRUE(frontEnd->Idle());

    Engine::Node& fading = frontEnd->GetScene().CreateNode("Fading");
    auto& group = fading.AddComponent<Engine::OpacityGroup>();
    fading.AddComponent<Engine::Image>();
    Engine::Tweens::Fade(group, 0, 0.2f);
    frontEnd->Frame();
    EXPECT_FALSE(frontEnd->Idle());
    const auto drawnBefore = frontEnd->DrawnCount();
    frontEnd->Frame();
    EXPECT_GT(frontEnd->DrawnCount(), drawnBefore);
    // Outlasts the fade of 0.2 s in real time. The few frames after it let the tween finish and
    // its last change be drawn before Idle() is asked.
    SDL_Delay(250);
    for (int i = 0; i < 4; ++i) {
        frontEnd->Frame();
    }
    EXPECT_TRUE(frontEnd->Idle());

    PushMotion(10, 10);  // input counts as a change even when it moves nothing
    frontEnd->Frame();
    EXPECT_FALSE(frontEnd->Idle());
}

TEST_F(FrontEndTest, InstallsItsMusicAndPlatform) {
    Open(false);
    // Compares addresses: the current output must be the front end's own object, not just one that
    // behaves alike.
    EXPECT_EQ(&Engine::MusicOutput::Current(), &frontEnd->Music());
    frontEnd->Frame();
    EXPECT_EQ(frontEnd->Audio(), nullptr) << "the sound waits until the first frame is shown";
    frontEnd->Frame();
    ASSERT_NE(frontEnd->Audio(), nullptr);
    EXPECT_TRUE(frontEnd->Audio()->IsOpen());
    EXPECT_EQ(Engine::Platform::Current(), Sdl::PlatformFromName(SDL_GetPlatform()));
    frontEnd.reset();
    EXPECT_NE(&Engine::MusicOutput::Current(), nullptr);  // the built-in output again
}

TEST_F(FrontEndTest, ResizedWindowRefitsTheCanvas) {
    Open(false);
    frontEnd->Frame();
    SDL_SetWindowSize(frontEnd->Window(), 800, 800);
    frontEnd->Frame();
    EXPECT_EQ(frontEnd->OutputWidth(), 800);
    EXPECT_EQ(frontEnd->OutputHeight(), 800);
    // A square window gets a square canvas, as tall as the portrait one and wider: no bars.
    const Engine::Camera& camera = frontEnd->GetScene().GetCamera();
    EXPECT_FLOAT_EQ(camera.Scale(), 800.0f / 1920.0f);
    EXPECT_EQ(frontEnd->GetScene().CanvasSize().x, 1920);
    EXPECT_EQ(frontEnd->GetScene().CanvasSize().y, 1920);
    EXPECT_NEAR(camera.Offset().x, 0, 0.01);
}

// F11 and Alt+Enter switch between the window and the whole screen; Enter alone is the game's.
TEST_F(FrontEndTest, FullScreenKeysToggleTheWindow) {
    Open(false);
    frontEnd->Frame();
    const auto press = [&](SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Push(e);
        frontEnd->Frame();
    };
    ASSERT_FALSE(frontEnd->IsFullscreen());
    press(SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(frontEnd->IsFullscreen());
    press(SDLK_RETURN, KMOD_NONE);
    EXPECT_TRUE(frontEnd->IsFullscreen());
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(frontEnd->IsFullscreen());
}

// A lost device (Direct3D, a phone's GL context) takes every texture with it.
TEST_F(FrontEndTest, DeviceResetMakesTexturesAgain) {
    Open();
    const std::vector<std::uint8_t> red = {255, 0, 0, 255};
    frontEnd->Pictures().Add("test/red", 1, 1, red);
    Engine::Node& picture = frontEnd->GetScene().CreateNode("Picture");
    picture.Transform().SetSizeDelta({400, 400});
    // The middle of the canvas, which the half-size output shows at (270, 480), the pixel checked
    // at the end.
    picture.Transform().SetPosition({540, 960, 0});
    picture.AddComponent<Engine::Image>().SetPicture("test/red");
    // Draws the picture once before the reset, so that the next frame has to bring it back rather
    // than show it for the first time.
    frontEnd->Frame();
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    Push(reset);
    // A capture is of the next frame drawn, so it has to be asked for before Frame().
    frontEnd->RequestCapture();
    frontEnd->Frame();
    const auto pixels = frontEnd->TakeCapture();
    ASSERT_TRUE(pixels.has_value());
    EXPECT_TRUE(SdlTest::Near(*pixels, 270, 480, {255, 0, 0}));
}

TEST_F(FrontEndTest, CaptureReadsTheDrawnFrame) {
    Open();
    frontEnd->RequestCapture();
    frontEnd->Frame();
    const auto pixels = frontEnd->TakeCapture();
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(pixels->width, 540);
    EXPECT_EQ(pixels->height, 960);
    // The target's colour times 255: 0.2 gives 51, 0.3 gives 76.5, rounded to 77, and 0.4 gives
    // 102.
    EXPECT_TRUE(SdlTest::Near(*pixels, 10, 10, {51, 77, 102}));
    // Taking the capture uses it up; another needs a new request.
    EXPECT_FALSE(frontEnd->TakeCapture().has_value());
}

}  // namespace

namespace {

// A box needs a display: on SDL's dummy driver (no display) it shows nothing, does not
// block, and leaves video as it found it.
TEST(ErrorBox, WithoutADisplayNothingIsShownAndVideoIsLeftAsItWas) {
    // Video must be down at the start, or the same check after the call could not tell whether the
    // box cleaned up after itself.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(Sdl::ShowErrorBox("Matchsticks", "cannot find the game's assets"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
