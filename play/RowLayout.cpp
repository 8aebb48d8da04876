#include "play/RowLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"

namespace {

constexpr float kScaleSteps = 64;

}  // namespace

void RowLayout::Arrange() {
    Engine::Node& node = GetNode();
    std::vector<Engine::RectTransform*> row;
    row.reserve(node.ChildCount());
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Engine::Node& child = node.Child(i);
        if (child.ActiveSelf() && !child.IsDestroyPending()) {
            row.push_back(&child.Transform());
        }
    }
    arrangedCount = node.ChildCount();
    if (row.empty()) {
        return;
    }
    float total = spacing * static_cast<float>(row.size() - 1);
    float tallest = 0;
    for (const Engine::RectTransform* rect : row) {
        total += rect->Size().x;
        tallest = std::max(tallest, rect->Size().y);
    }
    const Engine::Vec2 available = Transform().Size();
    // Growing stops at maxScale and at the node's height; shrinking only looks at the width.
    float grow = std::max(maxScale, 1.0f);
    if (tallest > 0 && available.y > 0) {
        grow = std::min(grow, available.y / tallest);
    }
    grow = std::max(grow, 1.0f);
    const float fit = total > 0 && available.x > 0 ? available.x / total : 1;
    float scale = std::isfinite(fit) ? std::min(fit, grow) : 1;
    // In steps of 1/64, so the cells' places stay exact binary fractions: a drop exactly
    // between two positions then measures exactly the same to both.
    if (const float stepped = std::floor(scale * kScaleSteps) / kScaleSteps; stepped > 0) {
        scale = stepped;
    }
    float x = -total * scale / 2;
    for (Engine::RectTransform* rect : row) {
        const float width = rect->Size().x * scale;
        rect->SetLocalScale({scale, scale, 1});
        const Engine::Vec3 local = rect->LocalPosition();
        rect->SetLocalPosition({x + width / 2, 0, local.z});
        x += width + spacing * scale;
    }
}

void RowLayout::Update() {
    // Cells come and go with whole rows; keep up if someone added one by hand.
    if (GetNode().ChildCount() != arrangedCount) {
        Arrange();
    }
}
