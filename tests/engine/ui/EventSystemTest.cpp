/*
 * Feeds mouse, touch and wheel input to the event system of a scene and checks which handlers hear
 * of it, and in what order. Input calls queue their events; the handlers run in the next scene
 * step, so a test queues, runs a frame and then takes the journal that its probes share. Hover,
 * press and drag state lasts from one frame to the next, so later parts of a test start from what
 * earlier parts left. The last tests cover the button's action list and the scoped platform
 * setting.
 */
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
    // Keeps a reference, so several probes can write into one journal and the order of events
    // across nodes shows as well as the order on one node.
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
    // The grip is measured at the press, not when the drag begins: by then the pointer has already
    // moved past the threshold, and the object would trail behind by that distance.
    void OnPointerDown(PointerEvent& e) override {
        if (auto p = e.WorldPointOn(Transform())) {
            offset = *p - Transform().Position();
        }
    }
    void OnBeginDrag(PointerEvent&) override {}
    void OnDrag(PointerEvent& e) override {
        // Where the pointer gives no point on the object's plane, the position is left as it was.
        if (auto p = e.WorldPointOn(Transform())) {
            Transform().SetPosition(*p - offset);
        }
    }
    void OnEndDrag(PointerEvent&) override { offset = {}; }
};

// Writes down the lines of every wheel turn it gets.
class Wheel final : public Engine::Behaviour, public Engine::ScrollHandler {
public:
    // Copies the number out at once, because the event's scroll delta is back at zero after the
    // handler has run.
    void OnScroll(PointerEvent& e) override { turns.push_back(e.scrollDelta.y); }
    std::vector<float> turns;
};

class EventSystemTest : public EngineTest::UiFixture {
protected:
    // The scene belongs to the base fixture, which is built first, so it exists by the time its
    // event system is looked up.
    EventSystemTest() : events(EventSystem::Of(scene)) {}
    // Empties the journal as it returns it, so each expectation sees just the events since the
    // previous call.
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

    // No second enter is expected: the mouse never left the button after the first release, so it
    // is still hovered.
    events.MouseDown(Screen(500, 500));
    // No move is queued, so the release brings no begin or drag however far away it lands. The up
    // goes to the pressed object before its exit.
    events.MouseUp(Screen(900, 900));  // released elsewhere: no click
    Frame();
    EXPECT_THAT(Take(), ElementsAre("button.down", "button.up", "button.exit"));
}

TEST_F(EventSystemTest, EventsReachTheNearestAncestorWithAHandler) {
    Engine::Node& holder = Box("holder", *root, 500, 500, 300, 300);
    holder.AddComponent<Probe>(journal);
    // The picture is what the pointer hits but it has no handler, so the search goes up to the
    // holder, for the click as well as for the press.
    ImageBox("picture", holder, 500, 500);
    events.MouseDown(Screen(500, 500));
    events.MouseUp(Screen(500, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("holder.enter", "holder.down", "holder.up", "holder.click"));
}

TEST_F(EventSystemTest, DragBeginsAfterTheThresholdAndCancelsTheClick) {
    auto& image = ImageBox("item", *root, 500, 500);
    image.GetNode().AddComponent<Probe>(journal);
    events.SetDragThresholdPoints(10);
    events.MouseDown(Screen(500, 500));
    events.MouseMove(Screen(505, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("item.enter", "item.down"));
    // Exactly 10 from the press, and that is enough: the threshold itself counts as a drag. The
    // same move delivers both the begin and the first drag.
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
    // The button has no drag handler, so the drag goes to its parent. That moves to (500, 530) and
    // carries the button along, which leaves the pointer over the button at release; the click is
    // missing because the drag ended the press, not because the pointer left.
    events.MouseMove(Screen(500, 530));
    events.MouseUp(Screen(500, 530));
    Frame();
    EXPECT_EQ(clicked, 0);
    // The button now sits at the new place, and an ordinary press there shows that the earlier
    // drag left nothing blocked.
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
        // The last move puts the pointer at (510 + 200, 580 - 300), which is (710, 280). Taking
        // off the grip of (10, 80) leaves the centre at (700, 200).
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
    // Keeps a whole copy of the event, so its fields can be checked after the frame is over.
    struct Catch final : Engine::Behaviour, Engine::PointerDownHandler {
        PointerEvent seen;
        void OnPointerDown(PointerEvent& e) override { seen = e; }
    };
    auto& c = image.GetNode().AddComponent<Catch>();
    events.MouseDown(Screen(480, 470), PointerButton::Right);
    Frame();
    EXPECT_EQ(c.seen.button, PointerButton::Right);
    // Mouse pointers have negative ids that differ by button: the right button is -2 here, and the
    // wheel test looks its pointer up as -1.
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
    // The image makes the panel itself something to hit, which the move to (500, 650) needs, as it
    // lies beside both children.
    panel.AddComponent<Engine::Image>();
    panel.AddComponent<Probe>(journal);
    auto& a = ImageBox("a", panel, 400, 500);
    a.GetNode().AddComponent<Probe>(journal);
    auto& b = ImageBox("b", panel, 600, 500);
    b.GetNode().AddComponent<Probe>(journal);
    // All four moves are handled one by one within a single frame. Going from a to b exits and
    // enters just the children, as the panel is an ancestor of both and stays hovered. Entering
    // runs from the child up to the panel.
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
    // The first finger is up before the second goes down, so each is the sole finger in its turn
    // and both act. A lifted finger hovers nothing, hence the exit after each click, which the
    // mouse does not get.
    events.TouchDown(0, Screen(250, 500));
    events.TouchUp(0, Screen(250, 500));
    events.TouchDown(1, Screen(750, 500));
    events.TouchUp(1, Screen(750, 500));
    Frame();
    EXPECT_THAT(Take(),
                ElementsAre("left.enter", "left.down", "left.up", "left.click", "left.exit",
                            "right.enter", "right.down", "right.up", "right.click", "right.exit"));

    events.SetMultiTouchEnabled(true);
    // Now both fingers are down together, and with multi-touch on each presses its own image.
    events.TouchDown(0, Screen(250, 500));
    events.TouchDown(1, Screen(750, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("left.enter", "left.down", "right.enter", "right.down"));
}

// Notes a called-off drag apart from an ended one.
class CancelProbe final : public Engine::Behaviour,
                          public Engine::BeginDragHandler,
                          public Engine::DragHandler,
                          public Engine::EndDragHandler,
                          public Engine::CancelDragHandler {
public:
    explicit CancelProbe(std::vector<std::string>& j) : journal(j) {}
    void OnBeginDrag(PointerEvent&) override { journal.emplace_back("begin"); }
    // Left silent so that the journal tells just how a drag starts and how it finishes.
    void OnDrag(PointerEvent&) override {}
    void OnEndDrag(PointerEvent&) override { journal.emplace_back("end"); }
    void OnCancelDrag(PointerEvent&) override { journal.emplace_back("cancel"); }

private:
    std::vector<std::string>& journal;
};

TEST_F(EventSystemTest, ASecondFingerCallsTheGestureOffUntilEveryFingerIsUp) {
    auto& item = ImageBox("item", *root, 250, 500);
    item.GetNode().AddComponent<CancelProbe>(journal);
    auto& button = ImageBox("button", *root, 750, 500);
    button.GetNode().AddComponent<Probe>(journal);
    events.SetMultiTouchEnabled(false);

    // A pinch over a dragged item: it is called off, not dropped, and neither finger acts on.
    events.TouchDown(0, Screen(250, 500));
    // Moves 60, far enough to begin the drag, so that the second finger has something to call off.
    // The button's probe shares the journal, so a stray event from either finger would appear in
    // the expected list.
    events.TouchMove(0, Screen(250, 560));
    events.TouchDown(1, Screen(750, 500));
    events.TouchMove(1, Screen(760, 500));
    events.TouchMove(0, Screen(250, 620));
    events.TouchUp(0, Screen(250, 620));
    events.TouchDown(0, Screen(750, 500));  // still one finger down: nothing acts
    events.TouchUp(0, Screen(750, 500));
    events.TouchUp(1, Screen(760, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("begin", "cancel"));
    EXPECT_EQ(events.ActiveTouch(), nullptr);

    // Every finger up: the next touch plays again.
    events.TouchDown(1, Screen(750, 500));
    events.TouchUp(1, Screen(750, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("button.enter", "button.down", "button.up", "button.click",
                                    "button.exit"));

    // A press not yet a drag is called off too: released, and no click.
    events.TouchDown(0, Screen(750, 500));
    // With no drag under way, the pressed object still gets its up, so it is not left looking
    // pressed, but the click is withheld.
    events.TouchDown(1, Screen(250, 500));
    events.TouchUp(0, Screen(750, 500));
    events.TouchUp(1, Screen(250, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("button.enter", "button.down", "button.up", "button.exit"));
}

TEST_F(EventSystemTest, ACalledOffDragEndsWhereNoCancelHandlerListens) {
    auto& item = ImageBox("item", *root, 250, 500);
    item.GetNode().AddComponent<Probe>(journal);
    events.SetMultiTouchEnabled(false);
    events.TouchDown(0, Screen(250, 500));
    events.TouchMove(0, Screen(250, 600));
    // The probe takes no cancel event, so it is told of an end instead and can still clean up. The
    // up comes before the end and the exit last, all without a finger being lifted.
    events.TouchDown(1, Screen(750, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("item.enter", "item.down", "item.begin", "item.drag", "item.up",
                                    "item.end", "item.exit"));
}

TEST_F(EventSystemTest, TheDragThresholdIsAPhysicalDistance) {
    auto& item = ImageBox("item", *root, 500, 500, 400, 400);
    item.GetNode().AddComponent<CancelProbe>(journal);
    struct Case {
        float pixelsPerPoint;
        float moved;  // screen pixels
        bool drags;
    };
    // clang-format off
    const Case cases[] = {
        {1, 4, false}, {1, 7.9f, false}, {1, 8, true},
        {3, 12, false}, {3, 23.9f, false}, {3, 24, true},
        {2.625f, 20, false}, {2.625f, 21, true},
        {0, 8, true},  // nonsense counts as one pixel per point
    };
    // clang-format on
    for (const Case& c : cases) {
        // The limit in pixels is 8 points times this value: 3 gives 24 and 2.625 gives 21. Cases
        // sit just below and exactly on it.
        events.SetPixelsPerPoint(c.pixelsPerPoint);
        events.TouchDown(0, Screen(500, 500));
        events.TouchMove(0, Screen(500 + c.moved, 500));
        events.TouchUp(0, Screen(500, 500));
        Frame();
        const std::vector<std::string> seen = Take();
        // This probe ignores presses and clicks, so an empty journal means that no drag began.
        EXPECT_EQ(!seen.empty() && seen.front() == "begin", c.drags)
            << c.pixelsPerPoint << " px/pt, moved " << c.moved << " px";
    }
    EXPECT_FLOAT_EQ(events.DragThresholdPoints(), 8);
    // A negative threshold is held at zero.
    events.SetDragThresholdPoints(-3);
    EXPECT_EQ(events.DragThreshold(), 0);
}

TEST_F(EventSystemTest, APressedFingerHoversWhatItPressed) {
    auto& a = ImageBox("a", *root, 450, 500);
    a.GetNode().AddComponent<Probe>(journal);
    auto& b = ImageBox("b", *root, 550, 500);
    b.GetNode().AddComponent<Probe>(journal);
    events.TouchDown(0, Screen(497, 500));
    // Six pixels is short of the drag threshold. The finger stays with a, so b hears nothing, yet
    // the release lies over b and therefore makes no click.
    events.TouchMove(0, Screen(503, 500));  // a wobble onto the neighbour
    events.TouchUp(0, Screen(503, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.enter", "a.down", "a.up", "a.exit"));
    // The mouse hovers wherever it goes, pressed or not.
    events.MouseDown(Screen(497, 500));
    events.MouseMove(Screen(503, 500));
    events.MouseUp(Screen(503, 500));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("a.enter", "a.down", "a.exit", "b.enter", "a.up"));
}

TEST_F(EventSystemTest, HandlerErrorsAreLoggedAndDisabledHandlersSkipped) {
    Engine::LogCapture capture;
    auto& image = ImageBox("button", *root, 500, 500);
    auto& button = image.GetNode().AddComponent<Engine::Button>();
    int after = 0;
    // The throwing action comes first on purpose: the second one has to run all the same, and the
    // error has to reach the log with the node's path.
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
    // Declared before the action because the lambda captures it by reference and reads it at the
    // click, when the id has been assigned.
    Engine::Button::ActionId first = 0;
    first = button.AddClickAction([&] {
        order.push_back(1);
        button.RemoveClickAction(first);
    });
    button.AddClickAction([&] { order.push_back(2); });
    // The first click runs 1, which removes itself, and still goes on to 2. The second click finds
    // just 2, giving 1, 2, 2.
    button.Click();
    button.Click();
    EXPECT_THAT(order, ElementsAre(1, 2, 2));
    EXPECT_EQ(button.ClickActionCount(), 1u);
    // An id that belongs to no action is ignored.
    button.RemoveClickAction(12345);
    EXPECT_EQ(button.ClickActionCount(), 1u);
}

TEST(PlatformTest, TheQueryCanBeSetForAScope) {
    const Engine::PlatformKind detected = Engine::Platform::Current();
    {
        // Overrides the platform for as long as it lives; leaving the block brings back the value
        // read before it.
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
    // The turns add up over both frames: 2 from the first, then -1.5. The turn outside the list
    // and the one that is not a number left no entry.
    EXPECT_EQ(wheel.turns, (std::vector<float>{2, -1.5f}));
    EXPECT_EQ(events.Pointer(-1)->scrollDelta.y, 0) << "only while the handler runs";
}

}  // namespace
