#pragma once

#include <tuple>

#include "extras/entities/GameAttribute.h"
#include "extras/entities/InputAttribute.h"
#include "extras/entities/ecs/Component.h"

// Flags an entity for destruction: DestroyedSystem destroys every entity that has it at the
// next per-frame cleanup. It has no data; its presence is the flag.
class DestroyedComponent final : public Ecs::IComponent {
public:
    static constexpr std::tuple<GameAttribute, InputAttribute> contextAttributes{};
};
