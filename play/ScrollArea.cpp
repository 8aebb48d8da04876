/*
 * Scrolls a content node vertically inside this node and keeps active only the rows that reach
 * into view. Dragging, the wheel, Reveal and size changes all go through ScrollTo, which limits
 * the offset, places the content and then calls Refresh. Offsets are in local units, while rows
 * are compared in world space, so world distances pass through WorldToLocal first.
 */
#include "play/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"

namespace {

struct Span {
    float bottom;
    float top;
};

// Taking the extremes of all the corners keeps bottom below top even when the node is turned or
// flipped.
Span WorldSpan(const Engine::Node& node) {
    const auto corners = node.Transform().WorldCorners();
    float bottom = corners[0].y;
    float top = corners[0].y;
    for (const Engine::Vec3& corner : corners) {
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {bottom, top};
}

}  // namespace

float ScrollArea::MaxOffset() const {
    if (!content) {
        return 0;
    }
    // Content 500 high in a view 300 high can move by 200; content shorter than the view cannot
    // move.
    return std::max(0.0f, content->Transform().Size().y - GetNode().Transform().Size().y);
}

void ScrollArea::ScrollTo(float value) {
    // Clamping would let NaN through, so a value that is not finite goes back to the top instead.
    offset = std::isfinite(value) ? std::clamp(value, 0.0f, MaxOffset()) : 0.0f;
    if (content) {
        Engine::RectTransform& rect = content->Transform();
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, offset});
    }
    Refresh();
}

void ScrollArea::Reveal(const Engine::Node& row) {
    if (!content) {
        return;
    }
    const Span view = WorldSpan(GetNode());
    const Span shown = WorldSpan(row);
    // The top is tested first, so a row that sticks out at both ends is lined up by its top.
    if (shown.top > view.top) {
        ScrollTo(offset - WorldToLocal(shown.top - view.top));
    } else if (shown.bottom < view.bottom) {
        ScrollTo(offset + WorldToLocal(view.bottom - shown.bottom));
    }
}

void ScrollArea::Refresh() {
    if (!content) {
        return;
    }
    const Span view = WorldSpan(GetNode());
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        Engine::Node& row = content->Child(i);
        if (row.IsDestroyPending()) {
            continue;
        }
        // Measured where it stands, so it must be shown to be measured: inactive nodes keep
        // their rectangles all the same.
        const Span shown = WorldSpan(row);
        // Touching is not enough: in a view from 0 to 300, a row from 300 to 340 is switched off
        // and one from 290 to 330 stays on.
        row.SetActive(shown.top > view.bottom && shown.bottom < view.top);
    }
}

void ScrollArea::Update() {
    const Engine::Vec2 size = GetNode().Transform().Size();
    const Engine::Vec2 contentSize = content ? content->Transform().Size() : Engine::Vec2{};
    if (size.x != lastSize.x || size.y != lastSize.y || contentSize.x != lastContentSize.x ||
        contentSize.y != lastContentSize.y) {
        lastSize = size;
        lastContentSize = contentSize;
        // The same offset is limited anew: 200 becomes 150 if that is now the most.
        ScrollTo(offset);
    }
}

float ScrollArea::WorldToLocal(float worldHeight) const {
    const float scale = GetNode().Transform().LossyScale().y;
    // At a scale of 2, 50 world units are 25 local ones. A scale of zero or less skips the
    // division.
    return scale > 0 ? worldHeight / scale : worldHeight;
}

void ScrollArea::OnDrag(Engine::PointerEvent& event) {
    const Engine::Camera* camera = event.PressCamera();
    if (!camera) {
        return;
    }
    const Engine::RectTransform& rect = GetNode().Transform();
    const auto now = rect.ScreenPointToWorldInPlane(event.position, *camera);
    // The earlier point is worked out from the event's delta, so no drag state is kept between
    // events.
    const auto before = rect.ScreenPointToWorldInPlane(event.position - event.delta, *camera);
    if (now && before) {
        // The content follows the finger: a finger moving up moves it up.
        ScrollTo(offset + WorldToLocal(now->y - before->y));
    }
}

void ScrollArea::OnScroll(Engine::PointerEvent& event) {
    // A wheel turned away from the user shows what lies above.
    ScrollTo(offset - event.scrollDelta.y * wheelStep);
}
