/*
 * Every frame the touch is tested afresh, and the loupe is either placed for it or hidden; no
 * state is kept between frames. Placement works in world units: the finger and the screen's
 * corners are converted through the camera, and the lengths given in points are scaled to match.
 * The finger's world position serves both as the anchor for the loupe and as the spot it enlarges.
 */
#include "play/HeldMatchLoupe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Loupe.h"
#include "play/GameView.h"
#include "play/MatchCell.h"
#include "play/MatchHover.h"

bool HeldMatchLoupe::Showing() const {
    return loupe && loupe->GetNode().ActiveInHierarchy();
}

void HeldMatchLoupe::Update() {
    const GameView* play = GetNode().GetComponent<GameView>();
    const Engine::PointerEvent* touch = Engine::EventSystem::Of(GetScene()).ActiveTouch();
    if (!loupe || !play || !touch || !FingerOnMatch(*play, touch->PointerDrag())) {
        Hide();
        return;
    }
    Place(touch->position);
}

bool HeldMatchLoupe::FingerOnMatch(const GameView& play, const Engine::Node* pressed) const {
    for (const MatchCell* cell : play.matchCells) {
        // A cell that still has a drag code but whose match was already dropped no longer counts
        // as holding one.
        if (cell->DragCode() != -1 && !cell->Dropped() && cell->DraggingItem()) {
            return true;
        }
    }
    // Not lifted yet: the finger is on a position whose match it marks.
    const auto* hover = pressed ? pressed->GetComponent<MatchHover>() : nullptr;
    return hover && hover->Marked() && pressed->ChildCount() > 0;
}

void HeldMatchLoupe::Place(Engine::Vec2 finger) {
    const Engine::Camera& camera = GetScene().GetCamera();
    const float pixelsPerPoint = Engine::EventSystem::Of(GetScene()).PixelsPerPoint();
    const float scale = camera.Scale() > 0 ? camera.Scale() : 1;
    // Points to canvas units.
    const float unitsPerPoint = pixelsPerPoint / scale;
    Engine::Node& node = loupe->GetNode();
    Engine::RectTransform& rect = node.Transform();
    const Engine::Vec3 source = camera.ScreenToWorld(finger);
    const auto corners = rect.WorldCorners();
    const float halfWide = std::fabs(corners[2].x - corners[0].x) * 0.5f;
    const float halfHigh = std::fabs(corners[2].y - corners[0].y) * 0.5f;
    // The whole screen, letterbox included, less the margin.
    const Engine::Vec3 topLeft = camera.ScreenToWorld({0, 0});
    const Engine::Vec3 bottomRight = camera.ScreenToWorld(camera.ScreenSize());
    const float room = margin * unitsPerPoint;
    // These four limits bound the loupe's centre, not its edges, hence the half sizes.
    const float left = std::min(topLeft.x, bottomRight.x) + room + halfWide;
    const float right = std::max(topLeft.x, bottomRight.x) - room - halfWide;
    const float bottom = std::min(topLeft.y, bottomRight.y) + room + halfHigh;
    const float top = std::max(topLeft.y, bottomRight.y) - room - halfHigh;
    const float lift = clearance * unitsPerPoint;

    Engine::Vec3 centre{source.x, source.y + lift + halfHigh, 0};
    if (centre.y > top) {
        // No room above: beside the finger, on the side with more room, at its height.
        centre.y = std::clamp(source.y, bottom, std::max(bottom, top));
        const float aside = halfWide + lift;
        // With limits -400 and 400 and the finger at 100, there is 500 to the left and 300 to the
        // right, so the loupe goes left.
        const bool roomLeft = source.x - left > right - source.x;
        centre.x = roomLeft ? source.x - aside : source.x + aside;
    }
    // The inner max keeps the upper bound from falling below the lower one when the loupe is
    // larger than the room, since std::clamp is undefined for reversed bounds.
    centre.x = std::clamp(centre.x, left, std::max(left, right));
    centre.y = std::clamp(centre.y, bottom, std::max(bottom, top));
    rect.SetPosition(centre);
    loupe->source = source;
    node.SetActive(true);
}

void HeldMatchLoupe::Hide() {
    if (loupe && loupe->GetNode().ActiveSelf()) {
        loupe->GetNode().SetActive(false);
    }
}
