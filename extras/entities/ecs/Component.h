#pragma once

#include <memory>
#include <vector>

namespace Ecs {

// Base of every component. Components are data; an entity holds at most one per index.
class IComponent {
public:
    virtual ~IComponent() = default;
};

using ComponentPtr = std::shared_ptr<IComponent>;

// Components that were removed from entities, kept for reuse: a stack whose top is the back.
using ComponentPool = std::vector<ComponentPtr>;

}  // namespace Ecs
