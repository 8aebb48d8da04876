/*
 * Flattens the scene's active nodes into two lists, opacity groups and graphics, and serves both
 * drawing and hit-testing from them. Drawing walks the graphics forwards, so later ones land on
 * top; hit-testing walks them backwards, so the front-most is met first. Both paths call Refresh
 * first, which collects again only when the scene's structure version has moved. Opacity values
 * are not cached that way: each build reads them from the groups.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"

namespace Engine {

Canvas::Canvas(Scene& scene) : SceneSystem(scene) {}

Canvas& Canvas::Of(Scene& scene) {
    return scene.System<Canvas>();
}

void Canvas::Refresh() {
    Scene& scene = GetScene();
    if (seenVersion == scene.StructureVersion()) {
        return;
    }
    seenVersion = scene.StructureVersion();
    groups.clear();
    graphics.clear();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Collect(scene.Root(i), -1, true);
    }
}

// `group` is the index in `groups` of the nearest enclosing group, -1 for none. It and
// `raycastable` are passed by value, so what one child's subtree sets does not leak to its
// siblings.
void Canvas::Collect(Node& node, int group, bool raycastable) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (auto* g = dynamic_cast<OpacityGroup*>(&node.ComponentAt(i)); g && g->Enabled()) {
            groups.push_back({g, group, 1});
            group = static_cast<int>(groups.size() - 1);
            raycastable = raycastable && g->BlocksRaycasts();
            // Only the first enabled group on a node counts. It is found before the graphics loop,
            // so it also covers graphics on its own node.
            break;
        }
    }
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (auto* g = dynamic_cast<Graphic*>(&node.ComponentAt(i)); g && g->Enabled()) {
            graphics.push_back({g, group, raycastable && g->RaycastTarget()});
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(node.Child(i), group, raycastable);
    }
}

std::size_t Canvas::GraphicCount() {
    Refresh();
    return graphics.size();
}

void Canvas::BuildDrawList() {
    Refresh();
    drawList.Clear();
    drawList.measurer = textMeasurer;
    drawList.pixelsPerUnit = GetScene().GetCamera().Scale();
    // Parents come before their children, so one pass multiplies the opacities down.
    for (GroupEntry& entry : groups) {
        const float own = entry.group->Opacity();
        // An own opacity of 0.4 under a parent already worked out as 0.5 gives 0.2.
        entry.opacity =
            entry.parent >= 0 ? own * groups[static_cast<std::size_t>(entry.parent)].opacity : own;
    }
    for (const GraphicEntry& entry : graphics) {
        const float opacity =
            entry.group >= 0 ? groups[static_cast<std::size_t>(entry.group)].opacity : 1.0f;
        if (opacity > 0) {
            entry.graphic->AddToDrawList(drawList, opacity);
        }
    }
}

void Canvas::Draw() {
    BuildDrawList();
}

bool Canvas::Hits(const GraphicEntry& entry, const Ray& ray) const {
    const RectTransform& rect = entry.graphic->Transform();
    Affine inverse;
    if (!rect.WorldToLocal(inverse)) {
        return false;
    }
    const Vec3 origin = inverse.Point(ray.origin);
    const Vec3 direction = inverse.Direction(ray.direction);
    // A ray parallel to the rectangle's plane has no single crossing point, and the division below
    // would blow up.
    if (std::fabs(direction.z) < 1e-12f) {
        return false;
    }
    // In local space the rectangle lies at z = 0: an origin z of 10 and a direction z of -2 give t
    // = 5.
    const float t = -origin.z / direction.z;
    const Vec2 local{origin.x + direction.x * t, origin.y + direction.y * t};
    return rect.LocalRect().Contains(local) && entry.graphic->IsRaycastLocationValid(local);
}

Graphic* Canvas::Raycast(Vec2 screenPoint) {
    Refresh();
    const Ray ray = GetScene().GetCamera().ScreenPointToRay(screenPoint);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (it->raycastable && Hits(*it, ray)) {
            return it->graphic;
        }
    }
    return nullptr;
}

void Canvas::RaycastAll(Vec2 screenPoint, std::vector<Graphic*>& hits) {
    Refresh();
    hits.clear();
    const Ray ray = GetScene().GetCamera().ScreenPointToRay(screenPoint);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (it->raycastable && Hits(*it, ray)) {
            hits.push_back(it->graphic);
        }
    }
}

}  // namespace Engine
