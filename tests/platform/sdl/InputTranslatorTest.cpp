/*
 * Feeds hand-built SDL events to the input translator and checks which pointer events and key
 * actions come out in a real scene. The fixture's tests follow one path: build an event, pass it
 * to the translator together with the scene's event system and key actions, step the scene one
 * frame, then read what the recorder on a full-screen node wrote down. The step has to come before
 * the record is checked, because input takes effect inside the frame. The key table tests at the
 * end need no scene and call the mapping function directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "host/KeyActions.h"
#include "platform/sdl/InputTranslator.h"

namespace {

using Engine::Vec2;

// Writes down every pointer event it gets, with the pointer and its position.
class Recorder final : public Engine::Behaviour,
                       public Engine::PointerDownHandler,
                       public Engine::PointerUpHandler,
                       public Engine::BeginDragHandler,
                       public Engine::DragHandler,
                       public Engine::EndDragHandler,
                       public Engine::ScrollHandler {
public:
    struct Entry {
        std::string what;
        int pointer;
        Vec2 at;
    };
    void OnPointerDown(Engine::PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(Engine::PointerEvent& e) override { Add("up", e); }
    void OnBeginDrag(Engine::PointerEvent& e) override { Add("begin", e); }
    void OnDrag(Engine::PointerEvent& e) override { Add("drag", e); }
    void OnEndDrag(Engine::PointerEvent& e) override { Add("end", e); }
    void OnScroll(Engine::PointerEvent& e) override {
        Add("scroll", e);
        // The amount goes in a list of its own, beside the entry with the position, so a test can
        // compare direction and size without looking at the other events.
        lines.push_back(e.scrollDelta.y);
    }
    std::vector<float> lines;
    // Drops the pointers and positions and keeps the order, so a whole gesture can be compared in
    // one check.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Entry& e : entries) {
            kinds.push_back(e.what);
        }
        return kinds;
    }
    std::vector<Entry> entries;

private:
    void Add(const char* what, const Engine::PointerEvent& e) {
        entries.push_back({what, e.pointerId, e.position});
    }
};

// A 540 x 960 screen of pixels showing the canvas at half size; one full-screen target.
class InputTranslatorTest : public ::testing::Test {
protected:
    InputTranslatorTest() {
        // The scene's screen size and the translator's output size are set separately and must
        // agree. A test that changes one changes the other as well.
        scene.SetScreenSize({540, 960});
        Engine::Node& target = scene.CreateNode("Target");
        target.Transform().Stretch();
        target.AddComponent<Engine::Image>();
        // Points into the scene, which owns the component, so it is valid as long as the fixture's
        // scene keeps the node.
        recorder = &target.AddComponent<Recorder>();
        // First the pixels per window point, used for mouse positions, then the size in pixels
        // that finger fractions are multiplied by.
        translator.SetScale({1, 1}, {540, 960});
    }

    // Returns the translator's answer: true when the event was taken, false when it was dropped.
    // The tests check drops through this value as well as through the record.
    bool Feed(const SDL_Event& event) {
        return translator.Translate(event, Engine::EventSystem::Of(scene),
                                    Host::KeyActions::Of(scene));
    }
    // The default `which` of 0 stands for a real mouse; SDL_TOUCH_MOUSEID there would mark an
    // event SDL made up from a touch.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0,
                            Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels. The
    // default touch id differs from SDL_MOUSE_TOUCHID, so the finger counts as a real one.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7,
                            SDL_TouchID touch = 3) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    void Step() { scene.Step(1.0f / 60); }

    Engine::Scene scene;
    Recorder* recorder = nullptr;
    Sdl::InputTranslator translator;
};

TEST_F(InputTranslatorTest, TouchDragBecomesPointerDragInPixels) {
    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERMOTION, 0.6f, 0.5f));
    // The lift is also lower than the last motion, yet no second drag is expected: the new
    // position shows in the closing events. 0.6 * 540 = 324 and 0.75 * 960 = 720.
    Feed(Finger(SDL_FINGERUP, 0.6f, 0.75f));
    Step();
    EXPECT_EQ(recorder->Kinds(), (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    EXPECT_EQ(recorder->entries.front().pointer, 0);  // the first finger
    EXPECT_EQ(recorder->entries.front().at, Vec2(270, 480));
    EXPECT_EQ(recorder->entries.back().at, Vec2(324, 720));
    // A lifted finger must be forgotten, or its number could not be given out again.
    EXPECT_EQ(translator.FingerCount(), 0u);
}

TEST_F(InputTranslatorTest, TouchesMadeUpFromTheMouseAreDropped) {
    // SDL can send a finger event alongside a real mouse event. If both got through, one click
    // would arrive as two presses, so the expected record holds a single down and up.
    EXPECT_FALSE(Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID)));
    Feed(Button(SDL_MOUSEBUTTONDOWN, 270, 480));
    Feed(Button(SDL_MOUSEBUTTONUP, 270, 480));
    EXPECT_FALSE(Feed(Finger(SDL_FINGERUP, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID)));
    Step();
    EXPECT_EQ(recorder->Kinds(), (std::vector<std::string>{"down", "up"}));
}

// On a high-density display the window is measured in points, the drawing in pixels.
TEST_F(InputTranslatorTest, MousePointsBecomePixelsOnDenseDisplays) {
    translator.SetScale({2, 2}, {1080, 1920});
    scene.SetScreenSize({1080, 1920});
    // The mouse is scaled by the points factor, 100 * 2 = 200 and 200 * 2 = 400. The finger below
    // is a fraction of the pixel size instead, 0.25 * 1080 = 270 and 0.5 * 1920 = 960, and must
    // not be doubled again.
    Feed(Button(SDL_MOUSEBUTTONDOWN, 100, 200));
    Feed(Finger(SDL_FINGERDOWN, 0.25f, 0.5f));
    Step();
    ASSERT_EQ(recorder->entries.size(), 2u);
    EXPECT_EQ(recorder->entries[0].at, Vec2(200, 400));
    EXPECT_EQ(recorder->entries[1].at, Vec2(270, 960));
}

TEST_F(InputTranslatorTest, FingersGetSmallReusedNumbers) {
    // Two fingers are down at once here, so multi-touch is switched on before the first event.
    Engine::EventSystem::Of(scene).SetMultiTouchEnabled(true);
    Feed(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1001));
    Feed(Finger(SDL_FINGERDOWN, 0.2f, 0.2f, 1002));
    Feed(Finger(SDL_FINGERUP, 0.1f, 0.1f, 1001));
    // 1001 held number 0 and 1002 holds 1. Lifting 1001 frees 0, so 1003 gets 0 while 1002 is
    // still down, which gives 0, 1, 0.
    Feed(Finger(SDL_FINGERDOWN, 0.3f, 0.3f, 1003));
    Step();
    std::vector<int> downs;
    for (const auto& e : recorder->entries) {
        if (e.what == "down") {
            downs.push_back(e.pointer);
        }
    }
    EXPECT_EQ(downs, (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(Feed(Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 4242))) << "a finger never seen down";
}

TEST_F(InputTranslatorTest, OtherMouseButtonsAreNotPointers) {
    // The position lies on the target, so an empty record means the button itself was refused, not
    // that the press missed.
    EXPECT_FALSE(Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_X1)));
    Step();
    EXPECT_TRUE(recorder->entries.empty());
}

// The wheel scrolls what lies under the mouse, where the mouse was last seen; a natural
// (flipped) wheel turns the same way as the content it moves. Wheels made up from touches
// are dropped.
TEST_F(InputTranslatorTest, TheWheelScrollsWhereTheMouseIs) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 50;
    EXPECT_TRUE(Feed(motion));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The wheel event carries no position of its own here, so the scroll can land at x = 100 only
    // if the translator remembered the motion before it.
    wheel.wheel.y = 2;
    EXPECT_TRUE(Feed(wheel));
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(Feed(wheel));
    // The third wheel is refused because of its source alone, which is why two amounts are
    // expected, 2 and then -2 for the flipped one.
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(Feed(wheel));
    Step();
    EXPECT_EQ(recorder->lines, (std::vector<float>{2, -2}));
    ASSERT_FALSE(recorder->entries.empty());
    EXPECT_EQ(recorder->entries.back().at.x, 100 * translator.PixelsPerPoint().x);
}

// Keys become the game's actions, run inside the next frame like any input.
TEST_F(InputTranslatorTest, KeysRunTheirActionsInTheNextFrame) {
    std::vector<std::string> ran;
    auto& keys = Host::KeyActions::Of(scene);
    keys.Bind(Host::KeyAction::Help, [&] { ran.push_back(scene.InFrame() ? "help" : "outside"); });
    keys.Bind(Host::KeyAction::Back, [&] { ran.push_back("back"); });
    // This action throws between Help and Back in the queue. Back must still run and the queue
    // must end empty, so one failing action neither stops the later ones nor stays behind to run
    // again.
    keys.Bind(Host::KeyAction::Replay, [&] { throw std::runtime_error("broken"); });
    EXPECT_TRUE(Feed(Key(SDLK_h)));
    EXPECT_FALSE(Feed(Key(SDLK_h, 1))) << "auto-repeat";
    EXPECT_FALSE(Feed(Key(SDLK_RETURN, 1))) << "a held Enter drops once";
    // No action is bound to Left, yet the event counts as taken: the result depends on the key and
    // its repeat flag, not on a binding.
    EXPECT_TRUE(Feed(Key(SDLK_LEFT, 1))) << "a held arrow walks on";
    EXPECT_TRUE(Feed(Key(SDLK_r)));
    EXPECT_TRUE(Feed(Key(SDLK_ESCAPE)));
    EXPECT_TRUE(Feed(Key(SDLK_m))) << "unbound, still the music key";
    EXPECT_FALSE(Feed(Key(SDLK_q)));
    // Feeding just queues the actions; nothing may run until the scene steps.
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"help", "back"}));
    EXPECT_EQ(keys.QueuedCount(), 0u);
}

TEST(KeyActionFor, DesktopKeysAndThePhoneBackButton) {
    EXPECT_EQ(Sdl::KeyActionFor(SDLK_r), Host::KeyAction::Replay);
    EXPECT_EQ(Sdl::KeyActionFor(SDLK_h), Host::KeyAction::Help);
    EXPECT_EQ(Sdl::KeyActionFor(SDLK_m), Host::KeyAction::Music);
    EXPECT_EQ(Sdl::KeyActionFor(SDLK_ESCAPE), Host::KeyAction::Back);
    EXPECT_EQ(Sdl::KeyActionFor(SDLK_AC_BACK), Host::KeyAction::Back);
    EXPECT_EQ(Sdl::KeyActionFor(SDLK_t), Host::KeyAction::Hint);
    // A key without an action gives an empty optional, which the translator test above sees as a
    // refused event for Q.
    EXPECT_EQ(Sdl::KeyActionFor(SDLK_a), std::nullopt);
}

// Playing by keyboard: the arrows, Enter and Space alike, Delete and Backspace alike.
TEST(KeyActionFor, TheBoardKeys) {
    const std::pair<SDL_Keycode, Host::KeyAction> keys[] = {
        {SDLK_LEFT, Host::KeyAction::Left},
        {SDLK_RIGHT, Host::KeyAction::Right},
        {SDLK_UP, Host::KeyAction::Up},
        {SDLK_DOWN, Host::KeyAction::Down},
        {SDLK_RETURN, Host::KeyAction::Confirm},
        {SDLK_KP_ENTER, Host::KeyAction::Confirm},
        {SDLK_SPACE, Host::KeyAction::Confirm},
        {SDLK_DELETE, Host::KeyAction::Delete},
        {SDLK_BACKSPACE, Host::KeyAction::Delete},
    };
    for (const auto& [key, action] : keys) {
        // The key's name is added to the message because all pairs share this one check, and a
        // failure would not otherwise say which key it was.
        EXPECT_EQ(Sdl::KeyActionFor(key), action) << SDL_GetKeyName(key);
    }
}

}  // namespace
