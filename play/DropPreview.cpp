#include "play/DropPreview.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "play/MatchCell.h"

namespace {

constexpr int kRingSegments = 28;

// The rectangle's corners through `space`: bottom-left, top-left, top-right, bottom-right.
std::array<Engine::Vec3, 4> Corners(const Engine::Affine& space, const Engine::Rect& r) {
    return {space.Point({r.x, r.y, 0}), space.Point({r.x, r.y + r.height, 0}),
            space.Point({r.x + r.width, r.y + r.height, 0}), space.Point({r.x + r.width, r.y, 0})};
}

bool SameQuads(const std::vector<DropPreview::Quad>& a, const std::vector<DropPreview::Quad>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].color == b[i].color)) {
            return false;
        }
        for (std::size_t c = 0; c < 4; ++c) {
            const Engine::Vec3& p = a[i].corners[c];
            const Engine::Vec3& q = b[i].corners[c];
            if (p.x != q.x || p.y != q.y || p.z != q.z) {
                return false;
            }
        }
    }
    return true;
}

Engine::Vec3 AlongOf(const Engine::Affine& space) {
    const Engine::Vec3 x = space.Direction({1, 0, 0});
    const float length = x.Length();
    return length > 0 ? x * (1 / length) : Engine::Vec3{1, 0, 0};
}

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
        if (other.x == at.x && other.y == at.y) {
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

void DropPreview::Hide() {
    if (!quads.empty()) {
        quads.clear();
        shapes.clear();
        previous.clear();
        SetVerticesDirty();
    }
}

void DropPreview::Show(const std::vector<MatchCell*>& row, const Engine::RectTransform& held,
                       const DropPlan& plan) {
    quads.swap(previous);
    quads.clear();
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
                AddRing(space.t, match.width * 0.3f * scale, lineWidth * scale, outlineColor);
                shapes.push_back({Part::SharedSpot, space.t, {1, 0, 0}});
            }
        }
    }
    if (plan.kind == DropPlan::Kind::Land && plan.cell) {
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
        if (const Engine::Node* first = plan.cell->PositionOf(plan.codes.front())) {
            const Engine::Affine& space = first->Transform().LocalToWorld();
            // About the size of the cross the candidates make there.
            const float scale = space.Direction({1, 0, 0}).Length();
            const float radius = match.width * 0.42f * scale;
            AddRing(space.t, radius, lineWidth * 1.6f * scale, ringColor);
            shapes.push_back({Part::Ring, space.t, {1, 0, 0}});
        }
    }
    // Most frames of a drag show what the last one did: the mesh stays as it is then.
    if (!SameQuads(quads, previous)) {
        SetVerticesDirty();
    }
}

void DropPreview::AddFrame(const Engine::Affine& space, const Engine::Rect& r, float width,
                           Engine::Color color) {
    // Four bars just outside the rectangle, so the outline frames the match that would stand
    // there; the width is in the position's own units.
    const float w = width;
    AddFilled(space, {r.x - w, r.y - w, r.width + 2 * w, w}, color);
    AddFilled(space, {r.x - w, r.y + r.height, r.width + 2 * w, w}, color);
    AddFilled(space, {r.x - w, r.y, w, r.height}, color);
    AddFilled(space, {r.x + r.width, r.y, w, r.height}, color);
}

void DropPreview::AddFilled(const Engine::Affine& space, const Engine::Rect& rect,
                            Engine::Color color) {
    quads.push_back({Corners(space, rect), color});
}

void DropPreview::AddRing(const Engine::Vec3& centre, float radius, float width,
                          Engine::Color color) {
    const float inner = radius - width / 2;
    const float outer = radius + width / 2;
    for (int i = 0; i < kRingSegments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSegments;
        const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kRingSegments;
        const Engine::Vec3 d0{std::cos(a0), std::sin(a0), 0};
        const Engine::Vec3 d1{std::cos(a1), std::sin(a1), 0};
        quads.push_back(
            {{centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner},
             color});
    }
}

void DropPreview::AddGhost(const Engine::RectTransform& held, const Engine::Affine& position) {
    // The held match as it is drawn (stick, head and whatever else its template shows), moved
    // from its own space onto the position.
    Engine::Affine toHeld;
    if (!held.WorldToLocal(toHeld)) {
        return;
    }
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
            const Engine::Affine space = position * (toHeld * rect.LocalToWorld());
            const Engine::Color c = graphic->GetColor();
            AddFilled(space, rect.LocalRect(), c.WithAlpha(c.a * ghostAlpha));
        }
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            self(node.Child(i), self);
        }
    };
    addGraphicsOf(held.GetNode(), addGraphicsOf);
}

void DropPreview::OnPopulateMesh(Engine::Mesh& mesh) {
    if (quads.empty()) {
        return;
    }
    Engine::Affine toLocal;
    if (!Transform().WorldToLocal(toLocal)) {
        return;
    }
    for (const Quad& q : quads) {
        const auto vertex = [&](std::size_t i, Engine::Vec2 uv) {
            return Engine::UIVertex{toLocal.Point(q.corners[i]), q.color, uv};
        };
        mesh.AddQuad(vertex(0, {0, 0}), vertex(1, {0, 1}), vertex(2, {1, 1}), vertex(3, {1, 0}));
    }
}
