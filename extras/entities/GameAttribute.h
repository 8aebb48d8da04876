#pragma once

#include "extras/entities/ecs/ContextAttribute.h"

// Marks a component as one of the "Game" context.
class GameAttribute : public Ecs::ContextAttribute {
public:
    constexpr GameAttribute() : ContextAttribute("Game") {}
};
