#pragma once

#include "engine/core/Behaviour.h"
#include "engine/resources/TemplateData.h"

namespace Engine::Detail {

// A template node's two rectangles: the one for a tall canvas (its "rect") and the one for a
// wide canvas (its "wideRect", the "rect" with some keys changed). Whichever fits the canvas's
// shape is applied when the node wakes, when it is shown again, and in the first frame after
// the canvas turns. So one template lays a view out for a phone held either way, and the node
// keeps its name and place in the tree at every size.
class ShapeRect final : public Behaviour {
public:
    ShapeRect(const TemplateRect& tallRect, const TemplateRect& wideRect)
        : tall(tallRect), wide(wideRect) {}

    // Whether the wide rectangle is the one applied.
    bool IsWide() const { return appliedWide; }
    // Applies the rectangle the canvas's shape asks for, if it is not the one applied.
    void Follow();

protected:
    void Awake() override { Follow(); }
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    TemplateRect tall;
    TemplateRect wide;
    bool appliedWide = false;
};

// Sets a rectangle's settings on a node's transform, as a template does when it builds a node.
void ApplyRect(const TemplateRect& rect, RectTransform& transform);
// The rectangle with every anchor, pivot, size and position key it leaves out taken from the
// transform it was applied to.
TemplateRect CompletedRect(const TemplateRect& rect, const RectTransform& built);

}  // namespace Engine::Detail
