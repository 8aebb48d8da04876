/*
 * Builds the picture of a planned drop as coloured triangles in world space and hands them over in
 * the graphic's own space when the mesh is asked for. Show first reduces its input to a list of
 * numbers and rebuilds only when that list differs from the last one or nothing is drawn. Build
 * then adds the free positions of the row and, after them, the marks of the plan itself. Beside
 * the triangles it keeps a list of shapes that tells what was drawn and where.
 */
#include "play/DropPreview.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "play/MatchCell.h"

namespace {

// A bright ring is drawn rounder than the faint ones of every cell.
constexpr int kRingSegments = 28;
constexpr int kSpotSegments = 16;

// The world direction of the space's x axis at length 1: an axis of (0, 2, 0) gives (0, 1, 0). The
// play screen grows a new row from scale 0, where the axis has no length; the plain x axis then
// stands in and avoids a division by zero.
Engine::Vec3 AlongOf(const Engine::Affine& space) {
    const Engine::Vec3 x = space.Direction({1, 0, 0});
    const float length = x.Length();
    return length > 0 ? x * (1 / length) : Engine::Vec3{1, 0, 0};
}

// Build gives Alone an outline and FirstOfShared a ring; LaterOfShared draws nothing, because the
// ring is already there.
enum class SpotKind : unsigned char { Alone, FirstOfShared, LaterOfShared };

// Whether another position of the cell stands on the same spot as position `index`, and if
// so whether this one is the first free one there (the template's own placement decides, so
// the answer holds at any scale).
SpotKind SpotOf(const MatchCell& cell, const MatchCell::CodeMap& positions, std::size_t index) {
    const Engine::Vec3 at = positions[index].second->Transform().LocalPosition();
    bool shared = false;
    for (std::size_t j = 0; j < positions.size(); ++j) {
        if (j == index) {
            continue;
        }
        const Engine::Vec3 other = positions[j].second->Transform().LocalPosition();
        // Exact comparison is meant: positions count as sharing a spot only when their local x and
        // y are equal.
        if (other.x == at.x && other.y == at.y) {
            // Only a free earlier position takes the ring. If positions 1 and 4 share a spot and 1
            // is taken, 4 becomes the first free one and draws it; the taken one still makes the
            // spot shared, so 4 gets a ring and not an outline.
            if (j < index && !cell.ContainsItem(positions[j].first)) {
                return SpotKind::LaterOfShared;
            }
            shared = true;
        }
    }
    return shared ? SpotKind::FirstOfShared : SpotKind::Alone;
}

}  // namespace

DropPreview::DropPreview() {
    SetRaycastTarget(false);
}

// The mesh is marked dirty only if something was drawn, so hiding again costs nothing.
void DropPreview::Hide() {
    shown.clear();
    if (!world.Empty()) {
        world.Clear();
        shapes.clear();
        SetVerticesDirty();
    }
}

// Flattens the input into numbers that can be compared as a whole. Something new that Build takes
// from the row, the held match or the plan belongs here too, or the old picture would stay when it
// changes.
void DropPreview::Describe(const std::vector<MatchCell*>& row, const Engine::RectTransform& held,
                           const DropPlan& plan, std::vector<float>& out) const {
    out.clear();
    const auto put = [&out](const auto& value) { out.push_back(static_cast<float>(value)); };
    put(static_cast<int>(plan.kind));
    put(plan.code);
    put(plan.nearestCode);
    for (const std::int32_t code : plan.codes) {
        put(code);
    }
    const Engine::Rect match = held.LocalRect();
    put(match.width);
    put(match.height);
    for (const MatchCell* cell : row) {
        // The plan's cells enter as flags on the row's cells, since a pointer does not fit into a
        // float.
        put(cell == plan.cell ? 1 : 0);
        put(cell == plan.nearestCell ? 1 : 0);
        // A cell's positions move only with the cell.
        const Engine::Affine& space = cell->Transform().LocalToWorld();
        for (const Engine::Vec3& v : {space.c0, space.c1, space.t}) {
            put(v.x);
            put(v.y);
            put(v.z);
        }
        std::uint32_t taken = 0;
        // The mask has 32 bits, and shifting by 32 or more is undefined, so later positions are
        // not recorded.
        for (std::size_t i = 0; i < cell->Codes().size() && i < 32; ++i) {
            if (cell->ContainsItem(cell->Codes()[i].first)) {
                taken |= 1u << i;
            }
        }
        // A float holds whole numbers exactly only up to 2^24, so the mask goes in as two halves
        // of 16 bits. Bits 0 and 17 set, 0x20001, become 1 and 2.
        put(taken & 0xffff);
        put(taken >> 16);
    }
}

void DropPreview::Show(const std::vector<MatchCell*>& row, const Engine::RectTransform& held,
                       const DropPlan& plan) {
    // Most frames of a drag show what the last one did: then nothing is rebuilt.
    Describe(row, held, plan, asked);
    if (asked == shown && !world.Empty()) {
        return;
    }
    // Swapping keeps the storage of both lists for the next frames; Describe clears the old
    // content before it writes.
    shown.swap(asked);
    Build(row, held, plan);
    SetVerticesDirty();
}

void DropPreview::Build(const std::vector<MatchCell*>& row, const Engine::RectTransform& held,
                        const DropPlan& plan) {
    world.Clear();
    shapes.clear();
    // The outline of a free position is the held match's own rectangle standing there.
    const Engine::Rect match = held.LocalRect();
    for (const MatchCell* cell : row) {
        const MatchCell::CodeMap& positions = cell->Codes();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const auto& [code, position] = positions[i];
            if (cell->ContainsItem(code)) {
                continue;
            }
            const Engine::Affine& space = position->Transform().LocalToWorld();
            // Places where several positions cross (the middle of a cell) would be a tangle of
            // outlines; a drop there asks with the picker, so they show as a faint ring once.
            const SpotKind spot = SpotOf(*cell, positions, i);
            if (spot == SpotKind::Alone) {
                AddFrame(space, match, lineWidth, outlineColor);
                shapes.push_back({Part::Outline, space.t, AlongOf(space)});
            } else if (spot == SpotKind::FirstOfShared) {
                const float scale = space.Direction({1, 0, 0}).Length();
                // AddRing works in world units, so the scale is applied here, while AddFrame gets
                // it through the space. A match 100 wide at scale 0.5 with line width 3 gives a
                // radius of 15 and a line of 1.5.
                AddRing(space.t, match.width * 0.3f * scale, lineWidth * scale, kSpotSegments,
                        outlineColor);
                shapes.push_back({Part::SharedSpot, space.t, {1, 0, 0}});
            }
        }
    }
    if (plan.kind == DropPlan::Kind::Land && plan.cell) {
        // When the match is sent home, two marks appear: the frame on the taken position that was
        // nearest, and the ghost on the home position, which is what the plan's cell and code
        // name.
        if (plan.SendsHome() && plan.nearestCell) {
            if (const Engine::Node* taken = plan.nearestCell->PositionOf(plan.nearestCode)) {
                const Engine::Affine& space = taken->Transform().LocalToWorld();
                AddFrame(space, match, lineWidth * 1.6f, takenColor);
                shapes.push_back({Part::Taken, space.t, AlongOf(space)});
            }
        }
        if (const Engine::Node* target = plan.cell->PositionOf(plan.code)) {
            const Engine::Affine& space = target->Transform().LocalToWorld();
            AddGhost(held, space);
            shapes.push_back({Part::Ghost, space.t, AlongOf(space)});
        }
    } else if (plan.kind == DropPlan::Kind::Choose && plan.cell && !plan.codes.empty()) {
        // The codes are sorted, so the ring stands at the candidate with the lowest code, on
        // behalf of the others.
        if (const Engine::Node* first = plan.cell->PositionOf(plan.codes.front())) {
            const Engine::Affine& space = first->Transform().LocalToWorld();
            // About the size of the cross the candidates make there.
            const float scale = space.Direction({1, 0, 0}).Length();
            const float radius = match.width * 0.42f * scale;
            AddRing(space.t, radius, lineWidth * 1.6f * scale, kRingSegments, ringColor);
            shapes.push_back({Part::Ring, space.t, {1, 0, 0}});
        }
    }
}

void DropPreview::AddFrame(const Engine::Affine& space, const Engine::Rect& r, float width,
                           Engine::Color color) {
    // A frame just outside the rectangle, so it surrounds the match that would stand there:
    // four outer and four inner corners, two triangles per side. The width is in the
    // position's own units.
    const float w = width;
    const Engine::Vec3 corners[8] = {
        space.Point({r.x - w, r.y - w, 0}),
        space.Point({r.x - w, r.y + r.height + w, 0}),
        space.Point({r.x + r.width + w, r.y + r.height + w, 0}),
        space.Point({r.x + r.width + w, r.y - w, 0}),
        space.Point({r.x, r.y, 0}),
        space.Point({r.x, r.y + r.height, 0}),
        space.Point({r.x + r.width, r.y + r.height, 0}),
        space.Point({r.x + r.width, r.y, 0}),
    };
    // The mesh may already hold other shapes, so the triangles below count from this frame's first
    // vertex.
    const std::uint32_t first = world.AddVertex({corners[0], color, {0, 0}});
    for (int i = 1; i < 8; ++i) {
        world.AddVertex({corners[i], color, {0, 0}});
    }
    for (std::uint32_t side = 0; side < 4; ++side) {
        const std::uint32_t next = (side + 1) % 4;
        // Corners 0 to 3 are the outer ones and 4 to 7 the inner ones in the same order. Side 0
        // gives the triangles 0, 1, 5 and 5, 4, 0; side 3 wraps round to corner 0 with 3, 0, 4 and
        // 4, 7, 3.
        world.AddTriangle(first + side, first + next, first + 4 + next);
        world.AddTriangle(first + 4 + next, first + 4 + side, first + side);
    }
}

void DropPreview::AddFilled(const Engine::Affine& space, const Engine::Rect& r,
                            Engine::Color color) {
    world.AddQuad({space.Point({r.x, r.y, 0}), color, {0, 0}},
                  {space.Point({r.x, r.y + r.height, 0}), color, {0, 1}},
                  {space.Point({r.x + r.width, r.y + r.height, 0}), color, {1, 1}},
                  {space.Point({r.x + r.width, r.y, 0}), color, {1, 0}});
}

// The ring lies flat in the world's xy plane, with the line centred on the radius: radius 15 and
// width 1.5 run from 14.25 to 15.75. Inner vertices get even offsets and outer ones odd offsets.
void DropPreview::AddRing(const Engine::Vec3& centre, float radius, float width, int segments,
                          Engine::Color color) {
    const float inner = radius - width / 2;
    const float outer = radius + width / 2;
    const std::uint32_t first = static_cast<std::uint32_t>(world.Vertices().size());
    for (int i = 0; i < segments; ++i) {
        const float a =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const Engine::Vec3 d{std::cos(a), std::sin(a), 0};
        world.AddVertex({centre + d * inner, color, {0, 0}});
        world.AddVertex({centre + d * outer, color, {0, 0}});
    }
    const auto count = static_cast<std::uint32_t>(segments);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The remainder closes the ring: with 16 segments, the last one, 15, joins back to 0.
        const std::uint32_t j = (i + 1) % count;
        world.AddTriangle(first + 2 * i, first + 2 * i + 1, first + 2 * j + 1);
        world.AddTriangle(first + 2 * j + 1, first + 2 * j, first + 2 * i);
    }
}

void DropPreview::AddGhost(const Engine::RectTransform& held, const Engine::Affine& position) {
    // The held match as it is drawn (stick, head and whatever else its template shows), moved
    // from its own space onto the position.
    Engine::Affine toHeld;
    // Without a way from world space back into the held match's space, its parts cannot be carried
    // over, so no ghost is added.
    if (!held.WorldToLocal(toHeld)) {
        return;
    }
    // A lambda cannot call itself by name, so it receives itself as an argument. An inactive node
    // ends the walk for its whole subtree.
    const auto addGraphicsOf = [&](const Engine::Node& node, const auto& self) -> void {
        if (!node.ActiveSelf()) {
            return;
        }
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            const auto* graphic = dynamic_cast<const Engine::Graphic*>(&node.ComponentAt(i));
            if (!graphic || !graphic->Enabled() || !(graphic->Alpha() > 0)) {
                continue;
            }
            const Engine::RectTransform& rect = graphic->Transform();
            // Read from right to left: from the graphic to the world, into the held match's space,
            // then onto the position. The match's own place, turn and lifted size cancel out, and
            // the ghost takes those of the position.
            const Engine::Affine space = position * (toHeld * rect.LocalToWorld());
            const Engine::Color c = graphic->GetColor();
            // The opacity multiplies the part's own alpha, so a part at 0.8 shows at 0.44 with
            // ghostAlpha 0.55. Each part becomes a plain rectangle in its colour.
            AddFilled(space, rect.LocalRect(), c.WithAlpha(c.a * ghostAlpha));
        }
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            self(node.Child(i), self);
        }
    };
    addGraphicsOf(held.GetNode(), addGraphicsOf);
}

// Indices are copied unchanged, so the mesh must arrive empty; vertices already in it would shift
// the numbering.
void DropPreview::OnPopulateMesh(Engine::Mesh& mesh) {
    if (world.Empty()) {
        return;
    }
    Engine::Affine toLocal;
    if (!Transform().WorldToLocal(toLocal)) {
        return;
    }
    for (const Engine::UIVertex& v : world.Vertices()) {
        mesh.AddVertex({toLocal.Point(v.position), v.color, v.uv});
    }
    const auto& indices = world.Indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        mesh.AddTriangle(indices[i], indices[i + 1], indices[i + 2]);
    }
}
