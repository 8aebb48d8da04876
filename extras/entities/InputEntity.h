#pragma once

#include <memory>

#include "extras/entities/DestroyedComponent.h"
#include "extras/entities/IDestroyedEntity.h"
#include "extras/entities/ecs/Entity.h"

// An entity of the "Input" context.
class InputEntity final : public Ecs::Entity, public IDestroyedEntity {
public:
    // Whether the entity is flagged for destruction.
    bool isDestroyed() const override;
    // Flags or unflags it; setting what it already is does nothing.
    void isDestroyed(bool value) override;

private:
    // Every entity of the class flagged without a pooled component shares this one.
    static const std::shared_ptr<DestroyedComponent>& destroyedComponent();
};
