/*
 * Lays a rectangle out against its parent's, or against the canvas for a root, and derives its
 * world matrix on demand. Setters store plain layout values and call Changed(), which marks the
 * transform and its subtree dirty. Placement getters go through Update(), which brings the
 * ancestors up to date first and then refills the cache. World-space setters convert their input
 * back into local values, so the cache can be rebuilt from the stored fields at any time.
 */
#include "engine/core/RectTransform.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
constexpr Vec2 kOne{1, 1};
}

RectTransform::RectTransform() = default;

// The anchors do not appear here because the pivot's share of the anchor box cancels out. With
// anchoredPosition 10, sizeDelta 100 and pivot 0.5 this gives -40, and OffsetMax() gives 60.
Vec2 RectTransform::OffsetMin() const {
    return anchoredPosition - Vec2::Scale(sizeDelta, pivot);
}

Vec2 RectTransform::OffsetMax() const {
    return anchoredPosition + Vec2::Scale(sizeDelta, kOne - pivot);
}

void RectTransform::SetAnchorMin(Vec2 value) {
    anchorMin = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 value) {
    anchorMax = value;
    Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vec2 value) {
    // anchoredPosition is kept, so the rectangle shifts instead: with sizeDelta 100 and no
    // rotation or scale, going from pivot 0.5 to 0 moves it 50 to the right.
    pivot = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    anchoredPosition = value;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    sizeDelta = value;
    Changed();
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // Moves the lower-left edges only; the upper-right ones stay where they are.
    const Vec2 change = value - OffsetMin();
    // The pivot takes the share of the change that keeps OffsetMax() fixed. Raising the minimum
    // from -40 to -20 with pivot 0.5 turns size 100 into 80 and position 10 into 20, so the
    // maximum stays 60.
    sizeDelta -= change;
    anchoredPosition += Vec2::Scale(change, kOne - pivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 change = value - OffsetMax();
    sizeDelta += change;
    anchoredPosition += Vec2::Scale(change, pivot);
    Changed();
}

void RectTransform::SetSize(Vec2 size) {
    // Holds for the parent's present size; with separated anchors the rectangle still follows
    // later parent changes. A parent 800 wide, anchors 0 and 1 and a wanted width of 300 give a
    // sizeDelta of -500.
    sizeDelta = size - Vec2::Scale(ParentRect().Size(), anchorMax - anchorMin);
    Changed();
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
    Changed();
}

Rect RectTransform::LocalRect() const {
    Update();
    return cache.rect;
}

const RectTransform* RectTransform::ParentTransform() const {
    const Node* parent = GetNode().Parent();
    return parent ? &parent->Transform() : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = ParentTransform()) {
        return parent->LocalRect();
    }
    const Vec2 canvas = GetScene().CanvasSize();
    return {0, 0, canvas.x, canvas.y};
}

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The result is relative to the parent's pivot, because parentRect is. A parent 800 wide with
    // pivot 0.5 starts at -400, so anchors meeting at 0.5 give 0.
    return parentRect.Min() +
           Vec2::Scale(parentRect.Size(), anchorMin + Vec2::Scale(anchorMax - anchorMin, pivot));
}

Vec3 RectTransform::LocalPosition() const {
    return Vec3(AnchorReference(ParentRect()) + anchoredPosition, localZ);
}

void RectTransform::SetLocalPosition(const Vec3& value) {
    anchoredPosition = value.XY() - AnchorReference(ParentRect());
    localZ = value.z;
    Changed();
}

void RectTransform::SetLocalRotation(const Quat& value) {
    localRotation = value;
    Changed();
}

void RectTransform::SetLocalScale(const Vec3& value) {
    localScale = value;
    Changed();
}

Vec3 RectTransform::Position() const {
    Update();
    return cache.world.t;
}

void RectTransform::SetPosition(const Vec3& world) {
    Vec3 local = world;
    if (const RectTransform* parent = ParentTransform()) {
        Affine inverse;
        if (!parent->WorldToLocal(inverse)) {
            return;
        }
        local = inverse.Point(world);
    }
    SetLocalPosition(local);
}

Quat RectTransform::Rotation() const {
    Update();
    return cache.rotation;
}

void RectTransform::SetRotation(const Quat& world) {
    const RectTransform* parent = ParentTransform();
    // Update() multiplies the parent's rotation by the local one, so the parent's part is taken
    // off on the left.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vec3 RectTransform::LossyScale() const {
    Update();
    // Lengths carry no sign, so a mirrored axis with scale -1 reports 1.
    return {cache.world.c0.Length(), cache.world.c1.Length(), cache.world.c2.Length()};
}

const Affine& RectTransform::LocalToWorld() const {
    Update();
    return cache.world;
}

bool RectTransform::WorldToLocal(Affine& out) const {
    Update();
    if (!cache.invertible) {
        return false;
    }
    out = cache.inverse;
    return true;
}

std::optional<Vec3> RectTransform::InverseTransformPoint(const Vec3& world) const {
    Update();
    if (!cache.invertible) {
        return std::nullopt;
    }
    return cache.inverse.Point(world);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    Update();
    const Rect& r = cache.rect;
    const Affine& m = cache.world;
    return {m.Point({r.x, r.y, 0}), m.Point({r.x, r.y + r.height, 0}),
            m.Point({r.x + r.width, r.y + r.height, 0}), m.Point({r.x + r.width, r.y, 0})};
}

std::optional<Vec3> RectTransform::ScreenPointToWorldInPlane(Vec2 screenPoint,
                                                             const Camera& camera) const {
    Update();
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    Vec3 normal = Vec3::Cross(cache.world.c0, cache.world.c1);
    // A zero x or y scale leaves no cross product, so the plane's direction comes from the
    // rotation alone.
    if (normal.SqrLength() == 0) {
        normal = cache.rotation * Vec3{0, 0, 1};
    }
    const float denominator = Vec3::Dot(normal, ray.direction);
    // The normal's length grows and shrinks with the scale, so the limit is scaled by it too. NaN
    // would pass the first comparison, hence the separate finite test.
    if (std::fabs(denominator) <= 1e-6f * normal.Length() || !std::isfinite(denominator)) {
        return std::nullopt;
    }
    const float t = Vec3::Dot(cache.world.t - ray.origin, normal) / denominator;
    return ray.origin + ray.direction * t;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint, const Camera& camera) const {
    const auto world = ScreenPointToWorldInPlane(screenPoint, camera);
    if (!world) {
        return false;
    }
    const auto local = InverseTransformPoint(*world);
    // A singular transform has no local point and therefore contains nothing. The calls above have
    // already refreshed cache.rect.
    return local && cache.rect.Contains(local->XY());
}

void RectTransform::Changed() {
    // A dirty transform's descendants are dirty already (a cache is only filled after its
    // parent's), so the walk stops there.
    if (dirty) {
        return;
    }
    dirty = true;
    const Node& node = GetNode();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        node.Child(i).Transform().Changed();
    }
}

void RectTransform::Update() const {
    if (!dirty) {
        return;
    }
    Rect parentRect;
    Affine parentWorld;
    Quat parentRotation;
    if (const RectTransform* parent = ParentTransform()) {
        // The parent must be filled first: a clean transform under a dirty parent would break the
        // rule that lets Changed() stop early.
        parent->Update();
        parentRect = parent->cache.rect;
        parentWorld = parent->cache.world;
        parentRotation = parent->cache.rotation;
    } else {
        const Vec2 canvas = GetScene().CanvasSize();
        parentRect = {0, 0, canvas.x, canvas.y};
    }
    // With a parent 800 wide, anchors 0 and 1, sizeDelta -100 and pivot 0.5, the width is 700 and
    // the rectangle runs from -350 to 350.
    const Vec2 size = Vec2::Scale(parentRect.Size(), anchorMax - anchorMin) + sizeDelta;
    cache.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Vec3 local(AnchorReference(parentRect) + anchoredPosition, localZ);
    cache.world = parentWorld * Affine::TRS(local, localRotation, localScale);
    cache.invertible = cache.world.Invert(cache.inverse);
    cache.rotation = parentRotation * localRotation;
    dirty = false;
}

}  // namespace Engine
