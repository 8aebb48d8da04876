#pragma once

#include "extras/entities/GameEntity.h"
#include "extras/entities/ecs/Context.h"

// The "Game" context: its entities, with safe owner counting that records each owner.
class GameContext final : public Ecs::Context<GameEntity> {
public:
    GameContext();
};
