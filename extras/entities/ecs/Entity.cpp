/*
 * Keeps one entity's components in slots by index and tells its observer, the context, of each
 * change so that groups stay current. Adding, removing and replacing check the index and that the
 * entity is enabled, write the slot and only then notify. Components that leave go to pools shared
 * by the whole context. Initialize must come first; after a destroy, Reactivate starts the next
 * life of the same object. Destruction runs through the observer, which calls back into
 * InternalDestroy and then lets go of its own hold.
 */
#include "extras/entities/ecs/Entity.h"

#include <stdexcept>
#include <utility>

#include "engine/log/Format.h"

namespace Ecs {

// The pools, info and observer are kept as plain pointers, so they must outlive every use of the
// entity; only the owner counting is taken over.
void Entity::Initialize(int creationIndex, int totalComponents,
                        std::vector<ComponentPool>& contextPools, const ContextInfo& contextInfo,
                        std::unique_ptr<IOwnerCounting> ownerCounting,
                        IEntityObserver& entityObserver) {
    components.assign(static_cast<std::size_t>(totalComponents), nullptr);
    pools = &contextPools;
    info = &contextInfo;
    owners = std::move(ownerCounting);
    observer = &entityObserver;
    Reactivate(creationIndex);
}

// Clears no slots: it relies on InternalDestroy having emptied them. The owner counting is also
// carried over from the previous life.
void Entity::Reactivate(int creationIndex) {
    creation = creationIndex;
    enabled = true;
}

void Entity::CheckIndex(int index) const {
    if (index < 0 || index >= totalComponents()) {
        throw std::out_of_range(
            Engine::Format("index: {0} is not a component index of {1} (0 to {2})", index,
                           info ? info->name : "", totalComponents() - 1));
    }
}

std::string Entity::ComponentName(int index) const {
    // A negative index turns into a huge unsigned value here, so it gets the fallback name instead
    // of reading out of bounds.
    const auto at = static_cast<std::size_t>(index);
    return info && at < info->componentNames.size() ? info->componentNames[at]
                                                    : Engine::Format("component {0}", index);
}

void Entity::AddComponent(int index, ComponentPtr component) {
    CheckIndex(index);
    if (!enabled) {
        throw std::logic_error(Engine::Format("cannot add {0} to {1}: it is destroyed",
                                              ComponentName(index), ToString()));
    }
    if (!component) {
        throw std::invalid_argument("component: must not be null");
    }
    if (HasComponent(index)) {
        throw std::logic_error(Engine::Format("cannot add {0} to {1}: it has one already",
                                              ComponentName(index), ToString()));
    }
    // The slot is filled before the notice, so an observer that tests the entity already sees the
    // component.
    components[static_cast<std::size_t>(index)] = std::move(component);
    observer->OnComponentAdded(*this, index);
}

void Entity::RemoveComponent(int index) {
    CheckIndex(index);
    if (!enabled) {
        throw std::logic_error(Engine::Format("cannot remove {0} from {1}: it is destroyed",
                                              ComponentName(index), ToString()));
    }
    if (!HasComponent(index)) {
        throw std::logic_error(Engine::Format("cannot remove {0} from {1}: it has none",
                                              ComponentName(index), ToString()));
    }
    Replace(index, nullptr);
}

// Null removes the component if there is one and does nothing if there is none; a component for an
// empty slot is a plain add.
void Entity::ReplaceComponent(int index, ComponentPtr component) {
    CheckIndex(index);
    if (!enabled) {
        throw std::logic_error(Engine::Format("cannot replace {0} of {1}: it is destroyed",
                                              ComponentName(index), ToString()));
    }
    if (HasComponent(index)) {
        Replace(index, std::move(component));
    } else if (component) {
        AddComponent(index, std::move(component));
    }
}

// Does not check `enabled`, which lets InternalDestroy empty an entity that is already disabled.
// Callers make sure the slot is filled.
void Entity::Replace(int index, ComponentPtr replacement) {
    auto& slot = components[static_cast<std::size_t>(index)];
    ComponentPtr previous = std::move(slot);
    slot = std::move(replacement);
    const bool removed = slot == nullptr;
    // Setting the same component again must not pool it, or the pool would offer one still in use.
    // The replaced notice goes out even then.
    if (slot != previous) {
        (*pools)[static_cast<std::size_t>(index)].push_back(std::move(previous));
    }
    if (removed) {
        observer->OnComponentRemoved(*this, index);
    } else {
        observer->OnComponentReplaced(*this, index);
    }
}

bool Entity::HasComponent(int index) const {
    CheckIndex(index);
    return components[static_cast<std::size_t>(index)] != nullptr;
}

// True for an empty list, where HasAnyComponent gives false. Both stop at the first index that
// decides, so a bad index after it does not throw.
bool Entity::HasComponents(std::span<const int> indices) const {
    for (int index : indices) {
        if (!HasComponent(index)) {
            return false;
        }
    }
    return true;
}

bool Entity::HasAnyComponent(std::span<const int> indices) const {
    for (int index : indices) {
        if (HasComponent(index)) {
            return true;
        }
    }
    return false;
}

// The reference is to the slot itself, so a later replace or remove changes what it shows; copy
// the pointer to keep the component.
const ComponentPtr& Entity::GetComponent(int index) const {
    if (!HasComponent(index)) {
        throw std::logic_error(Engine::Format("{0} has no {1}", ToString(), ComponentName(index)));
    }
    return components[static_cast<std::size_t>(index)];
}

std::vector<ComponentPtr> Entity::GetComponents() const {
    std::vector<ComponentPtr> present;
    for (const auto& component : components) {
        if (component) {
            present.push_back(component);
        }
    }
    return present;
}

std::vector<int> Entity::GetComponentIndices() const {
    std::vector<int> indices;
    for (int index = 0; index < totalComponents(); ++index) {
        if (components[static_cast<std::size_t>(index)]) {
            indices.push_back(index);
        }
    }
    return indices;
}

void Entity::RemoveAllComponents() {
    // One by one, so that every group hears of each component leaving.
    for (int index = 0; index < totalComponents(); ++index) {
        if (components[static_cast<std::size_t>(index)]) {
            Replace(index, nullptr);
        }
    }
}

// Hands out the shared pool itself, so a component popped from its back is gone for every entity
// of the context.
ComponentPool& Entity::GetComponentPool(int index) {
    CheckIndex(index);
    return (*pools)[static_cast<std::size_t>(index)];
}

void Entity::Retain(const void* owner) {
    owners->Retain(owner);
}

void Entity::Release(const void* owner) {
    owners->Release(owner);
    // At zero the context makes a disabled entity available for reuse, so whoever released it last
    // must not go on using the pointer.
    if (owners->RetainCount() == 0) {
        observer->OnEntityReleased(*this);
    }
}

// The check keeps the context from releasing its single hold twice.
void Entity::Destroy() {
    if (!enabled) {
        throw std::logic_error(
            Engine::Format("cannot destroy {0}: it is destroyed already", ToString()));
    }
    observer->OnDestroyEntity(*this);
}

void Entity::InternalDestroy() {
    // Disabled first, so that code reacting to the removals cannot add components to an entity
    // being emptied.
    enabled = false;
    RemoveAllComponents();
}

// With creation index 7 and components named A and B this gives "Entity_7(A, B)"; with none,
// "Entity_7()".
std::string Entity::ToString() const {
    std::string text = Engine::Format("Entity_{0}(", creation);
    bool first = true;
    for (int index = 0; index < totalComponents(); ++index) {
        if (components[static_cast<std::size_t>(index)]) {
            if (!first) {
                text += ", ";
            }
            text += ComponentName(index);
            first = false;
        }
    }
    return text + ")";
}

}  // namespace Ecs
