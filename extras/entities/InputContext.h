#pragma once

#include "extras/entities/InputEntity.h"
#include "extras/entities/ecs/Context.h"

// The "Input" context: its entities, with safe owner counting that records each owner.
class InputContext final : public Ecs::Context<InputEntity> {
public:
    InputContext();
};
