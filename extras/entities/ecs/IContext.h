#pragma once

#include "extras/entities/ecs/ContextInfo.h"

namespace Ecs {

// What every context offers, whatever its entity type.
class IContext {
public:
    virtual ~IContext() = default;

    virtual const ContextInfo& contextInfo() const = 0;
    virtual int totalComponents() const = 0;
    virtual int count() const = 0;
    virtual int reusableEntitiesCount() const = 0;
    virtual int retainedEntitiesCount() const = 0;

    virtual void DestroyAllEntities() = 0;
    virtual void ResetCreationIndex() = 0;
    // Destroys every entity and starts the creation index over.
    virtual void Reset() = 0;
};

}  // namespace Ecs
