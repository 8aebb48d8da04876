#include <gmock/gmock.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "UiFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/runtime/CurrentServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Platform.h"

namespace {

using Engine::EventSystem;
using Engine::PointerButton;
using Engine::PointerEvent;
using Engine::Vec3;
using ::testing::ElementsAre;

// Writes "<node>.<event>" for every pointer event it gets.
class Probe final : public Engine::Behaviour,
                    public Engine::PointerDownHandler,
                    public Engine::PointerUpHandler,
                    public Engine::PointerClickHandler,
                    public Engine::PointerEnterHandler,
                    public Engine::PointerExitHandler,
                    public Engine::BeginDragHandler,
                    public Engine::DragHandler,
                    public Engine::EndDragHandler {
public:
    explicit Probe(std::vector<std::string>& j) : journal(j) {}
    void OnPointerDown(PointerEvent&) override { Note("down"); }
    void OnPointerUp(PointerEvent&) override { Note("up"); }
    void OnPointerClick(PointerEvent&) override { Note("click"); }
    void OnPointerEnter(PointerEvent&) override { Note("enter"); }
    void OnPointerExit(PointerEvent&) override { Note("exit"); }
    void OnBeginDrag(PointerEvent&) override { Note("begin"); }
    void OnDrag(PointerEvent&) override { Note("drag"); }
    void OnEndDrag(PointerEvent&) override { Note("end"); }

private:
    void Note(const char* what) { journal.push_back(GetNode().Name() + "." + what); }
    std::vector<std::string>& journal;
};

// Follows the pointer while dragged, keeping the point where it was gripped.
class Dragger final : public Engine::Behaviour,
                      public Engine::PointerDownHandler,
                      public Engine::BeginDragHandler,
                      public Engine::DragHandler,
                      public Engine::EndDragHandler {
public:
    Vec3 offset;
    void OnPointerDown(PointerEvent& e) override {
        if (auto p = e.WorldPointOn(Transform())) {
            offset = *p - Transform().Position();
        }
    }
    void OnBeginDrag(PointerEvent&) override {}
    void OnDrag(PointerEvent& e) override {
        if (auto p = e.WorldPointOn(Transform())) {
            Transform().SetPosition(*p - offset);
        }
    }
    void OnEndDrag(PointerEvent&) override { offset = {}; }
};

// Writes down the lines of every wheel turn it gets.
class Wheel final : public Engine::Behaviour, public Engine::ScrollHandler {
public:
    void OnScroll(PointerEvent& e) override { turns.push_back(e.scrollDelta.y); }
    std::vector<float> turns;
};

class EventSystemTest : public EngineTest::UiFixture {
protected:
    EventSystemTest() : events(EventSystem::Of(scene)) {}
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    void Frame() { scene.Step(1.0f / 60); }

    std::vector<std::string> journal;
    EventSystem& events;
};

TEST_F(EventSystemTest, PressAndReleaseOverTheSameObjectClicks) {
    auto& image = ImageBox("button", *root, 500, 500);
    image.GetNode().AddComponent<Probe>(journal);
    events.MouseDown(Screen(500, 500));
    events.MouseUp(Screen(510, 505));
    EXPECT_EQ(events.QueuedCount(), 2u);
    EXPECT_TRUE(Take().empty());  // nothing happens until the frame's input step
    Frame();
    EXPECT_THAT(Take(), ElementsAre("button.enter", "button.down", "button.up", "button.click"));

    events.MouseDown(Screen(500, 500));
    events.MouseUp(Screen(900, 900));  // released elsewhere: no click
    Frame();
    EXPECT_THAT(Take(), ElementsAre("button.down", "button.up", "button.exit"));
}

TEST_F(EventSystemTest, EventsReachTheNearestAncestorWithAHandler) {
    Engine::Node& holder = Box("holder", *root, 500, 500, 300, 300);
    holder.AddComponent<Probe>(journal);
    ImageBox("picture", holder, 500, 500);
    events.MouseDown(Screen(500, 500));
    events.MouseUp(Screen(500, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("holder.enter", "holder.down", "holder.up", "holder.click"));
}

TEST_F(EventSystemTest, DragBeginsAfterTheThresholdAndCancelsTheClick) {
    auto& image = ImageBox("item", *root, 500, 500);
    image.GetNode().AddComponent<Probe>(journal);
    events.SetDragThreshold(10);
    events.MouseDown(Screen(500, 500));
    events.MouseMove(Screen(505, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("item.enter", "item.down"));
    events.MouseMove(Screen(510, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("item.begin", "item.drag"));
    events.MouseMove(Screen(800, 500));
    events.MouseUp(Screen(800, 500));
    Frame();
    // The item itself took the press, so the release still counts as a click only when it
    // ends over it; here it ends far away.
    EXPECT_THAT(Take(), ElementsAre("item.exit", "item.drag", "item.up", "item.end"));
}

TEST_F(EventSystemTest, DraggingAnotherObjectThanThePressedOneEndsThePress) {
    Engine::Node& draggable = Box("draggable", *root, 500, 500, 300, 300);
    Engine::Node& button = Box("button", draggable, 500, 500, 100, 100);
    button.AddComponent<Engine::Image>();
    auto& clicks = button.AddComponent<Engine::Button>();
    int clicked = 0;
    clicks.AddClickAction([&] { ++clicked; });
    draggable.AddComponent<Dragger>();
    events.MouseDown(Screen(500, 500));
    events.MouseMove(Screen(500, 530));
    events.MouseUp(Screen(500, 530));
    Frame();
    EXPECT_EQ(clicked, 0);
    events.MouseDown(Screen(500, 530));
    events.MouseUp(Screen(500, 530));
    Frame();
    EXPECT_EQ(clicked, 1);
}

TEST_F(EventSystemTest, ADragKeepsTheGripOffset) {
    auto& image = ImageBox("match", *root, 500, 500, 40, 200);
    auto& dragger = image.GetNode().AddComponent<Dragger>();
    events.MouseDown(Screen(510, 580));  // gripped near its top end
    Frame();
    EXPECT_NEAR(dragger.offset.x, 10, 1e-3);
    EXPECT_NEAR(dragger.offset.y, 80, 1e-3);
    for (int i = 1; i <= 5; ++i) {
        events.MouseMove(Screen(510 + 40.0f * i, 580 - 60.0f * i));
        Frame();
    }
    const Vec3 position = image.Transform().Position();
    EXPECT_NEAR(position.x, 700, 1e-3);
    EXPECT_NEAR(position.y, 200, 1e-3);
    events.MouseUp(Screen(710, 280));
    Frame();
    EXPECT_EQ(dragger.offset, Vec3{});
}

TEST_F(EventSystemTest, EventDataCarriesButtonPositionsAndCamera) {
    auto& image = ImageBox("item", *root, 500, 500);
    struct Catch final : Engine::Behaviour, Engine::PointerDownHandler {
        PointerEvent seen;
        void OnPointerDown(PointerEvent& e) override { seen = e; }
    };
    auto& c = image.GetNode().AddComponent<Catch>();
    events.MouseDown(Screen(480, 470), PointerButton::Right);
    Frame();
    EXPECT_EQ(c.seen.button, PointerButton::Right);
    EXPECT_EQ(c.seen.pointerId, -2);
    EXPECT_EQ(c.seen.position, Screen(480, 470));
    EXPECT_EQ(c.seen.PressCamera(), &scene.GetCamera());
    EXPECT_EQ(c.seen.CurrentTarget(), &image.GetNode());
    const auto world = c.seen.WorldPointOn(image.Transform());
    ASSERT_TRUE(world.has_value());
    EXPECT_NEAR(world->x, 480, 1e-3);
    EXPECT_NEAR(world->y, 470, 1e-3);
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHoveredChain) {
    Engine::Node& panel = Box("panel", *root, 500, 500, 400, 400);
    panel.AddComponent<Engine::Image>();
    panel.AddComponent<Probe>(journal);
    auto& a = ImageBox("a", panel, 400, 500);
    a.GetNode().AddComponent<Probe>(journal);
    auto& b = ImageBox("b", panel, 600, 500);
    b.GetNode().AddComponent<Probe>(journal);
    events.MouseMove(Screen(400, 500));
    events.MouseMove(Screen(600, 500));
    events.MouseMove(Screen(500, 650));
    events.MouseMove(Screen(50, 50));
    Frame();
    EXPECT_THAT(Take(),
                ElementsAre("a.enter", "panel.enter", "a.exit", "b.enter", "b.exit", "panel.exit"));
}

TEST_F(EventSystemTest, WithMultiTouchOffOnlyTheFirstFingerActs) {
    auto& left = ImageBox("left", *root, 250, 500);
    left.GetNode().AddComponent<Probe>(journal);
    auto& right = ImageBox("right", *root, 750, 500);
    right.GetNode().AddComponent<Probe>(journal);
    events.SetMultiTouchEnabled(false);
    events.TouchDown(0, Screen(250, 500));
    events.TouchDown(1, Screen(750, 500));
    events.TouchUp(1, Screen(750, 500));
    events.TouchUp(0, Screen(250, 500));
    events.TouchDown(1, Screen(750, 500));
    events.TouchUp(1, Screen(750, 500));
    Frame();
    EXPECT_THAT(Take(),
                ElementsAre("left.enter", "left.down", "left.up", "left.click", "left.exit",
                            "right.enter", "right.down", "right.up", "right.click", "right.exit"));

    events.SetMultiTouchEnabled(true);
    events.TouchDown(0, Screen(250, 500));
    events.TouchDown(1, Screen(750, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("left.enter", "left.down", "right.enter", "right.down"));
}

TEST_F(EventSystemTest, HandlerErrorsAreLoggedAndDisabledHandlersSkipped) {
    Engine::LogCapture capture;
    auto& image = ImageBox("button", *root, 500, 500);
    auto& button = image.GetNode().AddComponent<Engine::Button>();
    int after = 0;
    button.AddClickAction([] { throw std::runtime_error("broken action"); });
    button.AddClickAction([&] { ++after; });
    events.MouseDown(Screen(500, 500));
    events.MouseUp(Screen(500, 500));
    Frame();
    EXPECT_EQ(after, 1);
    EXPECT_THAT(capture.Texts(Engine::LogLevel::Error),
                ElementsAre("click action on 'root/button' failed: broken action"));

    button.SetEnabled(false);
    events.MouseDown(Screen(500, 500));
    events.MouseUp(Screen(500, 500));
    Frame();
    EXPECT_EQ(after, 1);
    button.SetEnabled(true);
    events.MouseDown(Screen(500, 500), PointerButton::Right);
    events.MouseUp(Screen(500, 500), PointerButton::Right);
    Frame();
    EXPECT_EQ(after, 1);  // buttons answer the primary button only
}

TEST_F(EventSystemTest, ButtonActionsCanBeRemovedEvenFromInsideAClick) {
    auto& button = ImageBox("b", *root, 500, 500).GetNode().AddComponent<Engine::Button>();
    std::vector<int> order;
    Engine::Button::ActionId first = 0;
    first = button.AddClickAction([&] {
        order.push_back(1);
        button.RemoveClickAction(first);
    });
    button.AddClickAction([&] { order.push_back(2); });
    button.Click();
    button.Click();
    EXPECT_THAT(order, ElementsAre(1, 2, 2));
    EXPECT_EQ(button.ClickActionCount(), 1u);
    button.RemoveClickAction(12345);
    EXPECT_EQ(button.ClickActionCount(), 1u);
}

TEST(PlatformTest, TheQueryCanBeSetForAScope) {
    const Engine::PlatformKind detected = Engine::Platform::Current();
    {
        Engine::CurrentServices phone;
        phone.Install<Engine::Platform>(Engine::PlatformKind::Android);
        EXPECT_EQ(Engine::Platform::Current(), Engine::PlatformKind::Android);
    }
    EXPECT_EQ(Engine::Platform::Current(), detected);
}

}  // namespace

namespace {

// The wheel turns what lies under the mouse: the nearest handler from the graphic hit, in
// the frame's input step; over nothing, or by a turn that is no number, nothing happens.
TEST_F(EventSystemTest, TheWheelReachesTheNearestScrollHandlerUnderTheMouse) {
    Engine::Node& list = Box("list", *root, 500, 500, 400, 400);
    Wheel& wheel = list.AddComponent<Wheel>();
    ImageBox("row", list, 500, 500);
    events.MouseWheel(Screen(500, 500), {0, 2});
    EXPECT_TRUE(wheel.turns.empty());
    Frame();
    events.MouseWheel(Screen(900, 900), {0, 1});  // outside the list
    events.MouseWheel(Screen(500, 500), {0, std::numeric_limits<float>::quiet_NaN()});
    events.MouseWheel(Screen(500, 500), {0, -1.5f});
    Frame();
    EXPECT_EQ(wheel.turns, (std::vector<float>{2, -1.5f}));
    EXPECT_EQ(events.Pointer(-1)->scrollDelta.y, 0) << "only while the handler runs";
}

}  // namespace
