/*
 * Supplies the base Context with the component tables, a first creation index of 0 and two
 * factories, which CreateEntity calls only when it has no entity to reuse.
 */
#include "extras/entities/GameContext.h"

#include <memory>

#include "extras/entities/GameComponentsLookup.h"

namespace {

Ecs::ContextInfo Info() {
    const auto& names = GameComponentsLookup::componentNames;
    const auto& types = GameComponentsLookup::componentTypes;
    return {"Game", {names.begin(), names.end()}, {types.begin(), types.end()}};
}

}  // namespace

GameContext::GameContext()
    : Context(
          GameComponentsLookup::TotalComponents, 0, Info(),
          [] { return std::make_unique<Ecs::SafeOwnerCounting>(); },
          [] { return std::make_unique<GameEntity>(); }) {}
