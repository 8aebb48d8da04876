#pragma once

#include <array>
#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/math/Affine.h"
#include "engine/math/Quat.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Engine {

// The placement of a node: a rectangle laid out against its parent's rectangle (a root's
// parent is the canvas) by anchors, offsets and pivot, then rotated and scaled about the pivot.
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent rectangle;
//   pivot                the point of this rectangle (fractions of its size) that its position,
//                        rotation and scale refer to;
//   anchoredPosition     the pivot's offset from the anchor box's reference point;
//   sizeDelta            the size beyond the anchor box's size (its size when the anchors meet);
//   offsetMin/offsetMax  the same box as distances of this rectangle's corners from the anchor
//                        box's corners (setting them changes anchoredPosition and sizeDelta).
// Every node has exactly one; it cannot be added or removed.
class RectTransform final : public Component {
public:
    using UniquePerNode = RectTransform;
    RectTransform();

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    Vec2 SizeDelta() const { return sizeDelta; }
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetSizeDelta(Vec2 value);
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void SetSize(Vec2 size);
    // Fills the parent: anchors (0,0)-(1,1), offsets zero.
    void Stretch();

    // The rectangle in its own space, relative to the pivot.
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }

    // --- placement --------------------------------------------------------------------------
    // Position of the pivot in the parent's space (z is kept separately).
    Vec3 LocalPosition() const;
    void SetLocalPosition(const Vec3& value);
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quat& value);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vec3& value);

    Vec3 Position() const;
    // Moves the pivot to a world position (ignored while the parent's scale is zero).
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    // World scale, ignoring the skew a rotated non-uniform parent scale would add.
    Vec3 LossyScale() const;

    const Affine& LocalToWorld() const;
    // The inverse of LocalToWorld(); false when the transform is singular (a zero scale).
    bool WorldToLocal(Affine& out) const;
    Vec3 TransformPoint(const Vec3& local) const { return LocalToWorld().Point(local); }
    std::optional<Vec3> InverseTransformPoint(const Vec3& world) const;

    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners() const;

    // Where the camera's ray through a screen point meets the plane of this rectangle, in
    // world space; none when the plane is edge-on to the view.
    std::optional<Vec3> ScreenPointToWorldInPlane(Vec2 screenPoint, const Camera& camera) const;
    // Whether that point lies inside the rectangle (edges included).
    bool ContainsScreenPoint(Vec2 screenPoint, const Camera& camera) const;

private:
    friend class Node;
    friend class Scene;
    void Changed();
    void Update() const;
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    const RectTransform* ParentTransform() const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    float localZ = 0;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};

    struct Cache {
        Rect rect;
        Affine world;
        Affine inverse;
        Quat rotation;
        bool invertible = true;
    };
    mutable Cache cache;
    mutable bool dirty = true;
};

}  // namespace Engine
