#include "platform/web/PointerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"

namespace {

using Host::PointerStep;
using Web::PointerDevice;

// Writes down every press and release it gets, with the pointer and the button.
class Presses final : public Engine::Behaviour,
                      public Engine::PointerDownHandler,
                      public Engine::PointerUpHandler,
                      public Engine::DragHandler {
public:
    void OnPointerDown(Engine::PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(Engine::PointerEvent& e) override { Add("up", e); }
    void OnDrag(Engine::PointerEvent& e) override { Add("drag", e); }
    std::vector<std::string> log;

private:
    void Add(const char* what, const Engine::PointerEvent& e) {
        // A negative pointer id is written as the mouse, any other as a finger. Only the right
        // button adds a suffix, so a right press reads "down mouse right" and a left one "down
        // mouse".
        log.push_back(std::string(what) + (e.pointerId < 0 ? " mouse" : " finger") +
                      (e.button == Engine::PointerButton::Right ? " right" : ""));
    }
};

class PointerInputTest : public ::testing::Test {
protected:
    PointerInputTest() : input(Engine::EventSystem::Of(scene)) {
        scene.SetScreenSize({540, 960});
        Engine::Node& target = scene.CreateNode("Target");
        target.Transform().Stretch();
        target.AddComponent<Engine::Image>();
        presses = &target.AddComponent<Presses>();
        scene.Step(1.0f / 60);
    }
    // Feeds the steps (each in a frame of its own, as the page's events come).
    void Feed(PointerStep step, int id, PointerDevice device, int button, Engine::Vec2 at) {
        // Buttons are numbered as in Pointer Events: 0 is the left button or a touch contact, 2
        // the right one, and -1 goes with a move on which no button changed.
        input.Handle(step, id, device, button, at);
        scene.Step(1.0f / 60);
    }

    // Must stay declared before the input, which the constructor builds from this scene's event
    // system.
    Engine::Scene scene;
    Web::PointerInput input;
    Presses* presses = nullptr;
};

TEST_F(PointerInputTest, EveryFingerReachesTheEngineWithASmallNumber) {
    // As the game plays: multi-touch off, so the engine lets the first finger act and a second
    // one call its gesture off.
    Engine::EventSystem& events = Engine::EventSystem::Of(scene);
    events.SetMultiTouchEnabled(false);
    Feed(PointerStep::Down, 7, PointerDevice::Touch, 0, {100, 100});
    Feed(PointerStep::Move, 7, PointerDevice::Touch, -1, {160, 100});
    Feed(PointerStep::Down, 8, PointerDevice::Touch, 0, {300, 300});  // a second finger
    Feed(PointerStep::Move, 8, PointerDevice::Touch, -1, {320, 340});
    Feed(PointerStep::Up, 8, PointerDevice::Touch, 0, {320, 340});
    Feed(PointerStep::Move, 7, PointerDevice::Touch, -1, {200, 100});
    Feed(PointerStep::Up, 7, PointerDevice::Touch, 0, {200, 100});
    EXPECT_EQ(presses->log, (std::vector<std::string>{"down finger", "drag finger", "up finger"}));
    EXPECT_TRUE(input.HadGesture());
    // The page's ids are not the engine's: fingers are numbered from 0.
    EXPECT_NE(events.Pointer(0), nullptr);
    EXPECT_EQ(events.Pointer(7), nullptr);
    EXPECT_EQ(events.Pointer(8), nullptr);

    // Once every finger is lifted, the next one down plays, under the lowest free number.
    presses->log.clear();
    Feed(PointerStep::Down, 9, PointerDevice::Touch, 0, {100, 100});
    EXPECT_EQ(events.ActiveTouch(), events.Pointer(0));
    Feed(PointerStep::Up, 9, PointerDevice::Touch, 0, {100, 100});
    EXPECT_EQ(presses->log, (std::vector<std::string>{"down finger", "up finger"}));
}

TEST_F(PointerInputTest, MouseAndPenPressWithTheirButtons) {
    Feed(PointerStep::Down, 1, PointerDevice::Mouse, 2, {100, 100});
    Feed(PointerStep::Up, 1, PointerDevice::Mouse, 2, {100, 100});
    // A pen goes through the mouse pointer, so its steps are logged as "mouse" although its id is
    // 3.
    Feed(PointerStep::Down, 3, PointerDevice::Pen, 0, {200, 200});
    Feed(PointerStep::Move, 3, PointerDevice::Pen, -1, {260, 200});
    Feed(PointerStep::Up, 3, PointerDevice::Pen, 0, {260, 200});
    // A button Pointer Events number beyond the three a mouse has is no press.
    Feed(PointerStep::Down, 1, PointerDevice::Mouse, 4, {100, 100});
    EXPECT_EQ(presses->log, (std::vector<std::string>{"down mouse right", "up mouse right",
                                                      "down mouse", "drag mouse", "up mouse"}));
    // The mouse pointer is kept under id -1, not under the ids 1 and 3 that the steps came with.
    EXPECT_FALSE(Engine::EventSystem::Of(scene).Pointer(-1) == nullptr);
}

}  // namespace
