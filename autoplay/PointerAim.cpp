/*
 * Turns world points into screen pixels and tests them with the canvas raycast, so that a press is
 * aimed where it will really land.
 */
#include "autoplay/PointerAim.h"

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using Engine::Vec3;

Engine::Vec2 PointerAim::ToScreen(const Vec3& world) const {
    return scene->GetCamera().WorldToScreen(world);
}

Vec3 PointerAim::Centre(const Engine::Node& node) {
    const auto corners = node.Transform().WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

bool PointerAim::Reaches(const Vec3& world, const Engine::Node& target) const {
    const Engine::Graphic* hit = Engine::Canvas::Of(*scene).Raycast(ToScreen(world));
    // Climbs from the graphic that was hit to its ancestors, so a label inside a button counts as
    // the button; no hit gives false.
    for (const Engine::Node* node = hit ? &hit->GetNode() : nullptr; node; node = node->Parent()) {
        if (node == &target) {
            return true;
        }
    }
    return false;
}

std::optional<Vec3> PointerAim::Grip(const Engine::Node& position) const {
    const auto corners = position.Transform().WorldCorners();
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    // The longer of the two sides that meet at corner 0 gives the match's direction.
    const Vec3 along =
        Vec3::Distance(corners[1], corners[0]) >= Vec3::Distance(corners[3], corners[0])
            ? corners[1] - corners[0]
            : corners[3] - corners[0];
    // On a match 100 units long this tries the middle, then 30, 15 and 40 units to either side.
    for (const float t : {0.0f, 0.3f, -0.3f, 0.15f, -0.15f, 0.4f, -0.4f}) {
        const Vec3 point = centre + along * t;
        if (Reaches(point, position)) {
            return point;
        }
    }
    return std::nullopt;
}
