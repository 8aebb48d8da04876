#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "extras/entities/ecs/Component.h"
#include "extras/entities/ecs/ContextInfo.h"
#include "extras/entities/ecs/OwnerCounting.h"

namespace Ecs {

class Entity;

// What an entity tells its context, which keeps its groups current and recycles entities.
class IEntityObserver {
public:
    virtual void OnComponentAdded(Entity& entity, int index) = 0;
    virtual void OnComponentRemoved(Entity& entity, int index) = 0;
    virtual void OnComponentReplaced(Entity& entity, int index) = 0;
    virtual void OnEntityReleased(Entity& entity) = 0;
    virtual void OnDestroyEntity(Entity& entity) = 0;

protected:
    ~IEntityObserver() = default;
};

// An entity: a slot per component index, each empty or holding one component. Entities are
// made, destroyed and reused by their context (Context::CreateEntity, Destroy); never make one
// yourself. Component indices outside 0 .. totalComponents-1 are std::out_of_range; adding to
// a destroyed entity, adding where there is a component, or removing where there is none is
// std::logic_error.
class Entity {
public:
    Entity() = default;
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    int creationIndex() const { return creation; }
    bool isEnabled() const { return enabled; }
    int totalComponents() const { return static_cast<int>(components.size()); }
    const ContextInfo& contextInfo() const { return *info; }

    void AddComponent(int index, ComponentPtr component);
    void RemoveComponent(int index);
    // Puts the component in the slot, whether or not there was one; a null one empties it.
    void ReplaceComponent(int index, ComponentPtr component);

    bool HasComponent(int index) const;
    bool HasComponents(std::span<const int> indices) const;
    bool HasAnyComponent(std::span<const int> indices) const;
    const ComponentPtr& GetComponent(int index) const;
    std::vector<ComponentPtr> GetComponents() const;
    std::vector<int> GetComponentIndices() const;
    void RemoveAllComponents();

    // The pool of removed components of this index, shared by the context's entities.
    ComponentPool& GetComponentPool(int index);

    // A component for the index: a pooled one if the pool has one, otherwise a new T.
    template <class T>
    std::shared_ptr<T> CreateComponent(int index) {
        ComponentPool& pool = GetComponentPool(index);
        if (!pool.empty()) {
            if (auto pooled = std::dynamic_pointer_cast<T>(pool.back())) {
                pool.pop_back();
                return pooled;
            }
        }
        return std::make_shared<T>();
    }

    int retainCount() const { return owners->RetainCount(); }
    const IOwnerCounting& ownerCounting() const { return *owners; }
    void Retain(const void* owner);
    void Release(const void* owner);

    // Asks the context to destroy the entity: its components go, and it is reused once nobody
    // retains it. Destroying it twice is std::logic_error.
    void Destroy();

    // "Entity_3(Destroyed)": the creation index and the names of its components.
    std::string ToString() const;

private:
    template <class TEntity>
    friend class Context;

    void Initialize(int creationIndex, int totalComponents,
                    std::vector<ComponentPool>& contextPools, const ContextInfo& contextInfo,
                    std::unique_ptr<IOwnerCounting> ownerCounting, IEntityObserver& entityObserver);
    void Reactivate(int creationIndex);
    void InternalDestroy();

    void CheckIndex(int index) const;
    std::string ComponentName(int index) const;
    void Replace(int index, ComponentPtr replacement);

    int creation = 0;
    bool enabled = false;
    std::vector<ComponentPtr> components;
    std::vector<ComponentPool>* pools = nullptr;
    const ContextInfo* info = nullptr;
    std::unique_ptr<IOwnerCounting> owners;
    IEntityObserver* observer = nullptr;
};

}  // namespace Ecs
