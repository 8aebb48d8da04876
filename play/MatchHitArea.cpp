#include "play/MatchHitArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "play/MatchCell.h"

namespace {

// How far a point (in the cell's space) lies from the match standing on `position`: from the
// segment along the match's length, in the position's own units.
float DistanceToMatch(const Engine::Node& position, const Engine::Vec3& world) {
    Engine::Affine toLocal;
    if (!position.Transform().WorldToLocal(toLocal) || position.ChildCount() == 0) {
        return INFINITY;
    }
    const Engine::Vec3 p = toLocal.Point(world);
    const float half = position.Child(position.ChildCount() - 1).Transform().Size().x / 2;
    const float along = std::max(std::fabs(p.x) - half, 0.0f);
    return std::hypot(along, p.y);
}

}  // namespace

MatchHitArea::MatchHitArea() {
    SetColor(Engine::Color::Clear());
}

bool MatchHitArea::IsRaycastLocationValid(Engine::Vec2 local) const {
    const Engine::Node* own = &GetNode();
    const Engine::Node* cellNode = own->Parent();
    const MatchCell* cell = cellNode ? cellNode->GetComponent<MatchCell>() : nullptr;
    if (!cell) {
        return true;
    }
    const Engine::Vec3 world = Transform().TransformPoint({local.x, local.y, 0});
    const auto inCell = cellNode->Transform().InverseTransformPoint(world);
    if (!inCell) {
        return false;
    }
    const Engine::Rect box = cellNode->Transform().LocalRect();
    if (inCell->x < box.x - margin.x || inCell->x > box.x + box.width + margin.x ||
        inCell->y < box.y - margin.y || inCell->y > box.y + box.height + margin.y) {
        return false;
    }
    std::int32_t ownCode = -1;
    for (const auto& [code, position] : cell->Codes()) {
        if (position == own) {
            ownCode = code;
        }
    }
    if (ownCode == -1 || !cell->ContainsItem(ownCode)) {
        return false;
    }
    const float mine = DistanceToMatch(*own, world);
    for (const auto& [code, position] : cell->Codes()) {
        // Ties go to the position met first, so exactly one of them takes the press.
        if (position != own && cell->ContainsItem(code)) {
            const float other = DistanceToMatch(*position, world);
            if (other < mine || (other == mine && code < ownCode)) {
                return false;
            }
        }
    }
    return true;
}
