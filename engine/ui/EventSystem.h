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
//               drag target gets OnBeginDrag, then OnDrag for this and every later move;
//   - release:  OnPointerUp to the pressed node; OnPointerClick when released over the same
//               node that took the press and no drag of another node intervened; OnEndDrag
//               to a dragged node;
//   - enter/exit as the pointer passes over nodes (to each node from the hit one up to the
//               first one shared with the previous hit); a lifted finger exits everything.
// Handlers are components implementing the interfaces of PointerEvent.h; disabled behaviours
// are skipped. With multi-touch off only the first finger down acts until it is lifted.
class EventSystem final : public SceneSystem {
public:
    explicit EventSystem(Scene& scene);
    static EventSystem& Of(Scene& scene);

    void MouseDown(Vec2 screenPosition, PointerButton button = PointerButton::Left);
    void MouseMove(Vec2 screenPosition);
    void MouseUp(Vec2 screenPosition, PointerButton button = PointerButton::Left);
    void TouchDown(int finger, Vec2 screenPosition);
    void TouchMove(int finger, Vec2 screenPosition);
    void TouchUp(int finger, Vec2 screenPosition);

    bool MultiTouchEnabled() const { return multiTouch; }
    void SetMultiTouchEnabled(bool value) { multiTouch = value; }
    float DragThreshold() const { return dragThreshold; }
    // In screen pixels; negative counts as 0.
    void SetDragThreshold(float pixels) { dragThreshold = pixels > 0 ? pixels : 0; }

    // The pointer's state (nullptr for a pointer never seen), for tests and tools.
    const PointerEvent* Pointer(int pointerId) const;
    std::size_t QueuedCount() const { return queue.size(); }

    void Input() override;

private:
    enum class Action : std::uint8_t { Down, Move, Up };
    struct Queued {
        Action action;
        PointerKind kind;
        PointerButton button;
        int pointerId;
        Vec2 position;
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
    void EnterExit(State& state, Node* target);
    Node* Hit(Vec2 position);

    std::vector<Queued> queue;
    std::vector<Queued> processing;
    std::array<State, 3> mouse;
    std::deque<std::pair<int, State>> touches;
    std::vector<Node*> chain;
    int activeFinger = -1;
    float dragThreshold = 10;
    bool multiTouch = true;
};

}  // namespace Engine
