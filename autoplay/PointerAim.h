#pragma once

#include <optional>

#include "engine/core/Fwd.h"
#include "engine/math/Vector.h"

// Aiming the pointer the way a player's finger does: at what the screen shows. World points
// go to screen pixels through the scene's camera, and a point counts as reaching a node only
// when the canvas's hit test there lands on that node or inside it.
class PointerAim {
public:
    explicit PointerAim(Engine::Scene& scene) : scene(&scene) {}

    Engine::Vec2 ToScreen(const Engine::Vec3& world) const;
    // The middle of a node's rectangle, in world space.
    static Engine::Vec3 Centre(const Engine::Node& node);
    // Whether a press at the world point reaches `target` (or one of its descendants).
    bool Reaches(const Engine::Vec3& world, const Engine::Node& target) const;
    // A point of a match position where a press reaches it and nothing in front of it.
    // Positions can share a spot (the two bars of a plus cross in the middle), so the points
    // are tried along the match from its middle outwards. None when it is covered everywhere.
    std::optional<Engine::Vec3> Grip(const Engine::Node& position) const;

private:
    Engine::Scene* scene;
};
