/*
 * Turns a bool into the presence of DestroyedComponent in its slot, taking the component from the
 * context's pool or, if that is empty, from one shared instance.
 */
#include "extras/entities/GameEntity.h"

#include "extras/entities/GameComponentsLookup.h"

bool GameEntity::isDestroyed() const {
    return HasComponent(GameComponentsLookup::Destroyed);
}

void GameEntity::isDestroyed(bool value) {
    if (value == isDestroyed()) {
        return;
    }
    if (value) {
        Ecs::ComponentPool& pool = GetComponentPool(GameComponentsLookup::Destroyed);
        // It has no state, so one instance can sit in many slots: two entities flagged from an
        // empty pool share it, and unflagging both puts it in the pool twice.
        Ecs::ComponentPtr component = destroyedComponent();
        if (!pool.empty()) {
            component = std::move(pool.back());
            pool.pop_back();
        }
        AddComponent(GameComponentsLookup::Destroyed, std::move(component));
    } else {
        RemoveComponent(GameComponentsLookup::Destroyed);
    }
}

const std::shared_ptr<DestroyedComponent>& GameEntity::destroyedComponent() {
    static const auto component = std::make_shared<DestroyedComponent>();
    return component;
}
