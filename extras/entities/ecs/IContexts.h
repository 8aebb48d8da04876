#pragma once

#include <vector>

#include "extras/entities/ecs/IContext.h"

namespace Ecs {

// A set of contexts that belong together.
class IContexts {
public:
    virtual ~IContexts() = default;

    virtual std::vector<IContext*> allContexts() const = 0;

    // Resets each context, in the order allContexts gives them.
    void Reset() const {
        for (IContext* context : allContexts()) {
            context->Reset();
        }
    }
};

}  // namespace Ecs
