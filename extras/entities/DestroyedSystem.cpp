/*
 * Looks up one group of flagged entities per context at construction and destroys their members at
 * each cleanup, game before input.
 */
#include "extras/entities/DestroyedSystem.h"

#include "extras/entities/GameMatcher.h"
#include "extras/entities/InputMatcher.h"

// GetGroup returns references into the contexts, so these must outlive the system.
DestroyedSystem::DestroyedSystem(Contexts& contexts)
    : gameGroup(contexts.game().GetGroup(GameMatcher::Destroyed())),
      inputGroup(contexts.input().GetGroup(InputMatcher::Destroyed())) {}

void DestroyedSystem::Cleanup() {
    for (GameEntity* entity : gameGroup.GetEntities(gameBuffer)) {
        entity->Destroy();
    }
    for (InputEntity* entity : inputGroup.GetEntities(inputBuffer)) {
        entity->Destroy();
    }
}
