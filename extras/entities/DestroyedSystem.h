#pragma once

#include <vector>

#include "extras/entities/Contexts.h"
#include "extras/entities/ecs/Group.h"
#include "extras/entities/ecs/Systems.h"

// Destroys every entity flagged with DestroyedComponent, in both contexts, at cleanup.
class DestroyedSystem final : public Ecs::ICleanupSystem {
public:
    explicit DestroyedSystem(Contexts& contexts);

    void Cleanup() override;

private:
    // The groups lose each entity as it is destroyed, so cleanup walks a copy in a buffer
    // that is kept from one cleanup to the next.
    Ecs::Group<GameEntity>& gameGroup;
    std::vector<GameEntity*> gameBuffer;
    Ecs::Group<InputEntity>& inputGroup;
    std::vector<InputEntity*> inputBuffer;
};
