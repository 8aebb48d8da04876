/*
 * Turns queued mouse and touch input into handler calls on scene nodes. The mouse and touch calls
 * only append to `queue`; Input takes that batch and feeds each entry to Process, which picks the
 * pointer's State and passes it to Press, Move, Release or Cancel. These find the node under the
 * pointer through the canvas, climb its ancestors for a handler and store the outcome in the
 * State, so a later move or release knows what was pressed and what may be dragged. Handlers are
 * given that same stored event, so the order in which its fields are set and cleared matters.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/ErrorReport.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {

std::optional<Vec3> PointerEvent::WorldPointOn(const RectTransform& rect) const {
    // Press stores the camera and ForgetPress leaves it in place, so the conversion still works
    // after the pointer is lifted.
    if (!pressCamera) {
        return std::nullopt;
    }
    return rect.ScreenPointToWorldInPlane(position, *pressCamera);
}

namespace {

// The component as an H, or null if it does not implement H or is a Behaviour that is disabled or
// inactive. A component that is no Behaviour has no such state to check and qualifies by its type
// alone.
template <class H>
H* Receiver(Component& component) {
    auto* handler = dynamic_cast<H*>(&component);
    if (!handler) {
        return nullptr;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component);
        behaviour && !behaviour->IsActiveAndEnabled()) {
        return nullptr;
    }
    return handler;
}

template <class H>
bool HasReceiver(const Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (Receiver<H>(node.ComponentAt(i))) {
            return true;
        }
    }
    return false;
}

// The node itself or its nearest ancestor that has a handler of kind H.
template <class H>
Node* HandlerNode(Node* start) {
    for (Node* node = start; node; node = node->Parent()) {
        if (HasReceiver<H>(*node)) {
            return node;
        }
    }
    return nullptr;
}

// Calls every handler of kind H on `node`; each failure is one error line.
template <class H, class F>
void Execute(Node* node, const char* what, F&& call) {
    // Callers pass what a Ref yields without checking it, so an empty one must end here quietly.
    if (!node) {
        return;
    }
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        if (H* handler = Receiver<H>(node->ComponentAt(i))) {
            RunGuarded(what, node, [&] { call(*handler); });
        }
    }
}

// Returns the node whose handlers were called, or null if no ancestor has one; Press uses the null
// to fall back to a click handler.
template <class H, class F>
Node* ExecuteHierarchy(Node* start, const char* what, F&& call) {
    Node* node = HandlerNode<H>(start);
    Execute<H>(node, what, call);
    return node;
}

// Button value 2 gives id -3, and StateOf turns -3 back into index 2 of `mouse`. Being negative,
// these ids stay apart from finger numbers counted from zero.
int MouseId(PointerButton button) {
    return -1 - static_cast<int>(button);
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : SceneSystem(scene) {
    // Input swaps the two buffers, so both get the same room up front.
    queue.reserve(32);
    processing.reserve(32);
    chain.reserve(16);
    for (std::size_t i = 0; i < mouse.size(); ++i) {
        // Id and kind are fixed here for good: StateOf fills them in only for touches, and Press
        // rewrites just the button.
        mouse[i].event.pointerId = -1 - static_cast<int>(i);
        mouse[i].event.kind = PointerKind::Mouse;
        mouse[i].event.button = static_cast<PointerButton>(i);
    }
}

EventSystem& EventSystem::Of(Scene& scene) {
    return scene.System<EventSystem>();
}

void EventSystem::MouseDown(Vec2 p, PointerButton button) {
    queue.push_back({Action::Down, PointerKind::Mouse, button, MouseId(button), p, {}});
}

void EventSystem::MouseMove(Vec2 p) {
    // A move belongs to no button, so the left one and its id are placeholders; Process applies
    // the move to all three mouse states.
    queue.push_back({Action::Move, PointerKind::Mouse, PointerButton::Left, -1, p, {}});
}

void EventSystem::MouseUp(Vec2 p, PointerButton button) {
    queue.push_back({Action::Up, PointerKind::Mouse, button, MouseId(button), p, {}});
}

void EventSystem::MouseWheel(Vec2 p, Vec2 lines) {
    queue.push_back({Action::Wheel, PointerKind::Mouse, PointerButton::Left, -1, p, lines});
}

void EventSystem::TouchDown(int finger, Vec2 p) {
    queue.push_back({Action::Down, PointerKind::Touch, PointerButton::Left, finger, p, {}});
}

void EventSystem::TouchMove(int finger, Vec2 p) {
    queue.push_back({Action::Move, PointerKind::Touch, PointerButton::Left, finger, p, {}});
}

void EventSystem::TouchUp(int finger, Vec2 p) {
    queue.push_back({Action::Up, PointerKind::Touch, PointerButton::Left, finger, p, {}});
}

const PointerEvent* EventSystem::Pointer(int pointerId) const {
    if (pointerId < 0 && pointerId >= -3) {
        const State& state = mouse[static_cast<std::size_t>(-1 - pointerId)];
        // The mouse states exist from the start, so `used` is what tells a button that has had
        // input from one that has not.
        return state.used ? &state.event : nullptr;
    }
    for (const auto& [id, state] : touches) {
        if (id == pointerId) {
            return &state.event;
        }
    }
    return nullptr;
}

EventSystem::State& EventSystem::StateOf(int pointerId, PointerKind kind) {
    if (kind == PointerKind::Mouse) {
        return mouse[static_cast<std::size_t>(-1 - pointerId)];
    }
    for (auto& [id, state] : touches) {
        if (id == pointerId) {
            return state;
        }
    }
    // A finger's entry is added on first use and kept after it lifts, so Pointer can still report
    // its last state. Appending to a deque leaves references to its other elements valid, so event
    // pointers handed out earlier survive a new finger.
    auto& [id, state] = touches.emplace_back(pointerId, State{});
    state.event.pointerId = pointerId;
    state.event.kind = PointerKind::Touch;
    return state;
}

const PointerEvent* EventSystem::ActiveTouch() const {
    if (multiTouch || activeFinger < 0) {
        return nullptr;
    }
    for (const auto& [id, state] : touches) {
        if (id == activeFinger) {
            // During OnPointerDown this still gives null, because Press sets `pressed` after
            // calling the handlers.
            return state.pressed ? &state.event : nullptr;
        }
    }
    return nullptr;
}

void EventSystem::Input() {
    // Events queued by handlers wait for the next frame.
    processing.swap(queue);
    for (const Queued& input : processing) {
        Process(input);
    }
    // Emptying the batch gives `queue` an empty buffer at the next swap; otherwise this input
    // would be delivered again. The capacity is kept.
    processing.clear();
}

void EventSystem::Process(const Queued& input) {
    if (input.action == Action::Wheel) {
        Wheel(input.position, input.lines);
        return;
    }
    if (input.kind == PointerKind::Mouse) {
        if (input.action == Action::Move) {
            // Each button has its own press and drag, so all three states see the move. Only the
            // first one hovers, which keeps a single move from sending enter and exit three times.
            Move(mouse[0], input.position, true);
            Move(mouse[1], input.position, false);
            Move(mouse[2], input.position, false);
            return;
        }
        State& state = StateOf(input.pointerId, PointerKind::Mouse);
        if (input.action == Action::Down) {
            Press(state, input.position, input.button);
        } else {
            Release(state, input.position);
        }
        return;
    }
    // Runs in both modes and before any early return, so the set of fingers is right even if
    // multi-touch is switched off while some are down.
    TrackFinger(input);
    if (!multiTouch) {
        if (touchCancelled) {
            // The lift that empties the set is itself swallowed. With fingers 1 and 2 down,
            // lifting 2 leaves {1} and the flag stays true; lifting 1 clears it, and the next
            // press acts again.
            touchCancelled = !fingersDown.empty();
            return;
        }
        // The first finger down owns the screen until it is lifted; a second one landing
        // calls its gesture off (a pinch, a palm) rather than acting itself.
        if (activeFinger >= 0 && input.pointerId != activeFinger) {
            // Moves and lifts of a finger that does not own the screen are dropped without ending
            // the owner's gesture.
            if (input.action == Action::Down) {
                Cancel(StateOf(activeFinger, PointerKind::Touch));
                activeFinger = -1;
                touchCancelled = true;
            }
            return;
        }
    }
    State& state = StateOf(input.pointerId, PointerKind::Touch);
    switch (input.action) {
        case Action::Down:
            // Also recorded with multi-touch on, where it names the latest finger to land.
            activeFinger = input.pointerId;
            Press(state, input.position, PointerButton::Left);
            break;
        case Action::Move:
            Move(state, input.position, true);
            break;
        case Action::Up:
            // With multi-touch on, another finger may be the one lifting, and that must not clear
            // the owner. Clearing comes before Release, so its handlers already see no active
            // touch.
            if (input.pointerId == activeFinger) {
                activeFinger = -1;
            }
            Release(state, input.position);
            break;
        case Action::Wheel:
            break;  // handled above
    }
}

void EventSystem::TrackFinger(const Queued& input) {
    const auto known = std::find(fingersDown.begin(), fingersDown.end(), input.pointerId);
    // A repeated press is not listed twice, so one lift is enough to remove the finger.
    if (input.action == Action::Down && known == fingersDown.end()) {
        fingersDown.push_back(input.pointerId);
    } else if (input.action == Action::Up && known != fingersDown.end()) {
        fingersDown.erase(known);
    }
}

// A press is over, by a release or called off: nothing is pressed or dragged any more.
void EventSystem::ForgetPress(State& state) {
    PointerEvent& event = state.event;
    // Hover is left alone here; callers settle it through EnterExit. They call this after the
    // closing handlers, which still need to read the press and drag fields.
    state.pressed = false;
    event.dragging = false;
    event.eligibleForClick = false;
    event.pointerPress.Reset();
    event.rawPointerPress.Reset();
    event.pointerDrag.Reset();
}

void EventSystem::Cancel(State& state) {
    if (!state.pressed) {
        return;
    }
    PointerEvent& event = state.event;
    Execute<PointerUpHandler>(event.pointerPress.Get(), "OnPointerUp",
                              [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // The drag target is chosen at press time, before any movement. `dragging` tells whether
    // OnBeginDrag was sent, so a press that stayed a tap gets no closing drag call.
    if (Node* drag = event.pointerDrag.Get(); drag && event.dragging) {
        if (HasReceiver<CancelDragHandler>(*drag)) {
            Execute<CancelDragHandler>(drag, "OnCancelDrag",
                                       [&](CancelDragHandler& h) { h.OnCancelDrag(event); });
        } else {
            Execute<EndDragHandler>(drag, "OnEndDrag",
                                    [&](EndDragHandler& h) { h.OnEndDrag(event); });
        }
    }
    ForgetPress(state);
    EnterExit(state, nullptr);
}

Node* EventSystem::Hit(Vec2 position) {
    Graphic* graphic = Canvas::Of(GetScene()).Raycast(position);
    return graphic ? &graphic->GetNode() : nullptr;
}

void EventSystem::Press(State& state, Vec2 position, PointerButton button) {
    if (state.pressed) {
        return;  // a second press of a pointer that is already down
    }
    PointerEvent& event = state.event;
    state.used = true;
    event.button = button;
    event.delta = {0, 0};
    event.position = position;
    event.pressPosition = position;
    event.pressCamera = &GetScene().GetCamera();
    event.eligibleForClick = true;
    event.dragging = false;
    Node* hit = Hit(position);
    event.currentTarget = hit;
    // The hit node hears OnPointerEnter before OnPointerDown, which matters for a finger, as it
    // has no hover before it lands.
    EnterExit(state, hit);

    Node* pressed = ExecuteHierarchy<PointerDownHandler>(
        hit, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(event); });
    // A node that only handles clicks gets no call now, but is remembered so that Release can
    // match it.
    if (!pressed) {
        pressed = HandlerNode<PointerClickHandler>(hit);
    }
    event.pointerPress = pressed;
    event.rawPointerPress = hit;
    // Looked up separately from the pressed node, so the two may differ: a button inside a
    // draggable panel takes the press while the panel becomes the drag target.
    event.pointerDrag = HandlerNode<DragHandler>(hit);
    state.pressed = true;
}

void EventSystem::Move(State& state, Vec2 position, bool hover) {
    PointerEvent& event = state.event;
    // An idle second or third button keeps its old position; Press sets a fresh one and zeroes the
    // delta.
    if (!state.pressed && !hover) {
        return;
    }
    state.used = true;
    // Must be taken before the position is overwritten, or it would be zero.
    event.delta = position - event.position;
    event.position = position;
    if (hover) {
        Node* hit = Hit(position);
        event.currentTarget = hit;
        // A finger is on what it pressed until it lifts: a wobble over a neighbour does not
        // move the mark away from what a drag would take.
        if (!(state.pressed && event.kind == PointerKind::Touch)) {
            EnterExit(state, hit);
        }
    }
    if (!state.pressed) {
        return;
    }
    Node* drag = event.pointerDrag.Get();
    if (!drag) {
        return;
    }
    const float threshold = DragThreshold();
    // Compares squares to avoid a root. With 8 points at 2 pixels each the threshold is 16 and its
    // square 256: an offset of (10, 12) gives 244 and stays a tap, (10, 13) gives 269 and starts
    // the drag. A threshold of 0 starts it on the first move.
    if (!event.dragging && (position - event.pressPosition).SqrLength() >= threshold * threshold) {
        Execute<BeginDragHandler>(drag, "OnBeginDrag",
                                  [&](BeginDragHandler& h) { h.OnBeginDrag(event); });
        // Set after the handlers, so OnBeginDrag sees `dragging` false; the first OnDrag follows
        // within this same move.
        event.dragging = true;
    }
    if (event.dragging) {
        if (Node* press = event.pointerPress.Get(); press != drag) {
            // Dragging something other than what took the press ends that press: no click.
            Execute<PointerUpHandler>(press, "OnPointerUp",
                                      [&](PointerUpHandler& h) { h.OnPointerUp(event); });
            event.eligibleForClick = false;
            // With the press emptied, later moves and the release find no node here, so
            // OnPointerUp is not sent twice.
            event.pointerPress.Reset();
            event.rawPointerPress.Reset();
        }
        Execute<DragHandler>(drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(event); });
    }
}

void EventSystem::Release(State& state, Vec2 position) {
    // Nothing is pressed after Cancel or for a stray lift, so no up, click or drag end is sent.
    if (!state.pressed) {
        if (state.event.kind == PointerKind::Touch) {
            EnterExit(state, nullptr);  // a finger that never pressed here still leaves
        }
        return;
    }
    PointerEvent& event = state.event;
    event.delta = position - event.position;
    event.position = position;
    Node* hit = Hit(position);
    event.currentTarget = hit;

    Node* press = event.pointerPress.Get();
    Execute<PointerUpHandler>(press, "OnPointerUp",
                              [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // The click handler nearest the release point must sit on the very node that took the press.
    // If a child only handles the press and its parent the click, the child is `press`, the lookup
    // gives the parent, and no click follows. When one node took both press and drag, eligibility
    // survives the drag, so releasing over it sends OnPointerClick and then OnEndDrag.
    if (press && event.eligibleForClick && HandlerNode<PointerClickHandler>(hit) == press) {
        Execute<PointerClickHandler>(press, "OnPointerClick",
                                     [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    }
    if (Node* drag = event.pointerDrag.Get(); drag && event.dragging) {
        Execute<EndDragHandler>(drag, "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(event); });
    }
    ForgetPress(state);
    if (event.kind == PointerKind::Touch) {
        EnterExit(state, nullptr);  // a lifted finger is nowhere
    } else if (&state == &mouse[0]) {
        EnterExit(state, hit);
    }
}

void EventSystem::Wheel(Vec2 position, Vec2 lines) {
    // An infinite or NaN turn is dropped before it can touch the stored event.
    if (!std::isfinite(lines.x) || !std::isfinite(lines.y)) {
        return;
    }
    PointerEvent& event = mouse[0].event;
    mouse[0].used = true;
    // The wheel shares the left button's event, so the next move measures its delta from here.
    // Hover is not updated.
    event.position = position;
    event.scrollDelta = lines;
    Node* hit = Hit(position);
    event.currentTarget = hit;
    ExecuteHierarchy<ScrollHandler>(hit, "OnScroll", [&](ScrollHandler& h) { h.OnScroll(event); });
    // Cleared so that later events of this pointer do not carry an old turn.
    event.scrollDelta = {0, 0};
}

void EventSystem::EnterExit(State& state, Node* target) {
    PointerEvent& event = state.event;
    // An unchanged target needs no work, with one exception: if the entered node's Ref has become
    // empty, a null target compares equal while its ancestors are still listed as hovered and are
    // owed their exit.
    if (target == event.pointerEnter.Get() && (target || state.hovered.empty())) {
        return;
    }
    // `chain` is a scratch buffer reused between calls; it runs from the target at index 0 up to
    // the root and stays empty for a null target.
    chain.clear();
    for (Node* node = target; node; node = node->Parent()) {
        chain.push_back(node);
    }
    const auto inChain = [&](const Node* node) {
        return std::find(chain.begin(), chain.end(), node) != chain.end();
    };
    const auto wasHovered = [&](const Node* node) {
        return std::any_of(state.hovered.begin(), state.hovered.end(),
                           [&](const Ref<Node>& h) { return h.Get() == node; });
    };
    // Stored before the calls below, so exit handlers already see where the pointer has gone.
    event.pointerEnter = target;
    // Exits first, deepest first, for the nodes the pointer has left; then enters, deepest
    // first, for the nodes it has come into. Nodes both old and new hear nothing.
    for (const Ref<Node>& ref : state.hovered) {
        // Going from A to its sibling B under P, the old list is A, P and the new one B, P: A
        // exits, B enters, P is in both. Refs that have become empty are skipped.
        if (Node* node = ref.Get(); node && !inChain(node)) {
            Execute<PointerExitHandler>(node, "OnPointerExit",
                                        [&](PointerExitHandler& h) { h.OnPointerExit(event); });
        }
    }
    for (Node* node : chain) {
        if (!wasHovered(node)) {
            Execute<PointerEnterHandler>(node, "OnPointerEnter",
                                         [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
        }
    }
    // Replaced last, because `wasHovered` must compare against the old list throughout the enter
    // loop.
    state.hovered.assign(chain.begin(), chain.end());
}

}  // namespace Engine
