#pragma once

#include <array>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/ui/Fwd.h"
#include "engine/ui/PointerEvent.h"

namespace Engine {

// Pointer input for the scene's UI. The front end (or a test) queues pointer presses, moves
// and releases; the frame's input step delivers them in order:
//   - press:    the front-most graphic under the pointer is hit (Canvas::Raycast); the press
//               goes to the PointerDownHandler on the hit node or its nearest ancestor with
//               one (or, lacking that, the node with a PointerClickHandler); the drag target
//               is the nearest node with a DragHandler;
//   - move:     once the pointer has moved DragThreshold() pixels from the press point, the
//               drag target gets OnBeginDrag, then OnDrag for this and every later move; a
//               press that never gets that far is a tap and drags nothing;
//   - release:  OnPointerUp to the pressed node; OnPointerClick when released over the same
//               node that took the press and no drag of another node intervened; OnEndDrag
//               to a dragged node;
//   - wheel:    the nearest node with a ScrollHandler from the graphic under the mouse up
//               gets OnScroll, with the turn in scrollDelta;
//   - enter/exit as the pointer passes over nodes (to each node from the hit one up to the
//               first one shared with the previous hit); a lifted finger exits everything.
// Handlers are components implementing the interfaces of PointerEvent.h; disabled behaviours
// are skipped. With multi-touch off only the first finger down acts until it is lifted, and
// a second finger landing calls its gesture off: the drag target gets OnCancelDrag (or, lacking
// it, OnEndDrag), the pressed node OnPointerUp and no click, and no finger acts again until
// every finger is lifted. While a finger is down, what it hovers stays what it pressed, so a
// mark shown on press stays on the thing a drag would take.
//
// The drag threshold is a distance a hand feels: set in points (CSS pixels in a browser) and
// turned into screen pixels with the back end's pixels per point.
class EventSystem final : public SceneSystem {
public:
    explicit EventSystem(Scene& scene);
    static EventSystem& Of(Scene& scene);

    void MouseDown(Vec2 screenPosition, PointerButton button = PointerButton::Left);
    void MouseMove(Vec2 screenPosition);
    void MouseUp(Vec2 screenPosition, PointerButton button = PointerButton::Left);
    // A wheel (or a touchpad's two-finger swipe) over `screenPosition`, in lines.
    void MouseWheel(Vec2 screenPosition, Vec2 lines);
    void TouchDown(int finger, Vec2 screenPosition);
    void TouchMove(int finger, Vec2 screenPosition);
    void TouchUp(int finger, Vec2 screenPosition);

    bool MultiTouchEnabled() const { return multiTouch; }
    void SetMultiTouchEnabled(bool value) { multiTouch = value; }
    // In screen pixels: the threshold in points times the pixels per point.
    float DragThreshold() const { return dragThresholdPoints * pixelsPerPoint; }
    float DragThresholdPoints() const { return dragThresholdPoints; }
    // Negative or not a number counts as 0.
    void SetDragThresholdPoints(float points) { dragThresholdPoints = points > 0 ? points : 0; }
    float PixelsPerPoint() const { return pixelsPerPoint; }
    // Set by the back end: the device pixel ratio or the display's scale. Below 1/16, or not
    // a number, counts as 1.
    void SetPixelsPerPoint(float pixels) { pixelsPerPoint = pixels >= 1.0f / 16 ? pixels : 1; }

    // The pointer's state (nullptr for a pointer never seen), for tests and tools.
    const PointerEvent* Pointer(int pointerId) const;
    std::size_t QueuedCount() const { return queue.size(); }
    // The finger that owns the screen while multi-touch is off and it is down; nullptr when
    // there is none (or multi-touch is on).
    const PointerEvent* ActiveTouch() const;

    void Input() override;

private:
    enum class Action : std::uint8_t { Down, Move, Up, Wheel };
    struct Queued {
        Action action;
        PointerKind kind;
        PointerButton button;
        int pointerId;
        Vec2 position;
        Vec2 lines;
    };
    struct State {
        PointerEvent event;
        std::vector<Ref<Node>> hovered;
        bool pressed = false;
        bool used = false;
    };

    State& StateOf(int pointerId, PointerKind kind);
    void Process(const Queued& input);
    void Press(State& state, Vec2 position, PointerButton button);
    void Move(State& state, Vec2 position, bool hover);
    void Release(State& state, Vec2 position);
    void Wheel(Vec2 position, Vec2 lines);
    void Cancel(State& state);
    void ForgetPress(State& state);
    void TrackFinger(const Queued& input);
    void EnterExit(State& state, Node* target);
    Node* Hit(Vec2 position);

    std::vector<Queued> queue;
    std::vector<Queued> processing;
    std::array<State, 3> mouse;
    std::deque<std::pair<int, State>> touches;
    std::vector<Node*> chain;
    std::vector<int> fingersDown;
    int activeFinger = -1;
    float dragThresholdPoints = 8;
    float pixelsPerPoint = 1;
    bool multiTouch = true;
    // A second finger called the gesture off; nothing acts until every finger is up.
    bool touchCancelled = false;
};

}  // namespace Engine
