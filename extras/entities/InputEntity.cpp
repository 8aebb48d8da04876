/*
 * Stores the destroyed flag as a component, so that changing it goes through AddComponent or
 * RemoveComponent and reaches the context's groups.
 */
#include "extras/entities/InputEntity.h"

#include "extras/entities/InputComponentsLookup.h"

bool InputEntity::isDestroyed() const {
    return HasComponent(InputComponentsLookup::Destroyed);
}

void InputEntity::isDestroyed(bool value) {
    // AddComponent throws if the slot is filled and RemoveComponent if it is empty, so an
    // unchanged flag has to stop here.
    if (value == isDestroyed()) {
        return;
    }
    if (value) {
        Ecs::ComponentPool& pool = GetComponentPool(InputComponentsLookup::Destroyed);
        Ecs::ComponentPtr component = destroyedComponent();
        if (!pool.empty()) {
            component = std::move(pool.back());
            pool.pop_back();
        }
        AddComponent(InputComponentsLookup::Destroyed, std::move(component));
    } else {
        RemoveComponent(InputComponentsLookup::Destroyed);
    }
}

const std::shared_ptr<DestroyedComponent>& InputEntity::destroyedComponent() {
    static const auto component = std::make_shared<DestroyedComponent>();
    return component;
}
