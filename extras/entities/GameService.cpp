/*
 * Sets the destroyed flag on the entities of both contexts and leaves the destruction itself to
 * DestroyedSystem, so they stay alive until that cleanup.
 */
#include "extras/entities/GameService.h"

#include <stdexcept>

#include "engine/log/Format.h"
#include "engine/runtime/TypeName.h"

void GameService::ClearAllEntity() {
    for (Ecs::IContext* context : contexts.allContexts()) {
        if (auto* game = dynamic_cast<GameContext*>(context)) {
            // GetEntities returns a separate vector, so changes made while flagging cannot disturb
            // the loop.
            for (GameEntity* entity : game->GetEntities()) {
                entity->isDestroyed(true);
            }
        } else if (auto* input = dynamic_cast<InputContext*>(context)) {
            for (InputEntity* entity : input->GetEntities()) {
                entity->isDestroyed(true);
            }
        } else {
            throw std::out_of_range(
                Engine::Format("context: {0}", Engine::TypeName(typeid(*context))));
        }
    }
}
