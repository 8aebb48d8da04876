#include "play/RowLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"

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
    for (const Engine::RectTransform* rect : row) {
        total += rect->Size().x;
    }
    const float available = Transform().Size().x;
    const float scale = total > available && total > 0 && available > 0 ? available / total : 1;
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
