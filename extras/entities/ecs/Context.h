#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/log/Format.h"
#include "extras/entities/ecs/Entity.h"
#include "extras/entities/ecs/Group.h"
#include "extras/entities/ecs/IContext.h"
#include "extras/entities/ecs/Matcher.h"
#include "extras/entities/ecs/OwnerCounting.h"

namespace Ecs {

// Makes, keeps and reuses the entities of one kind, and keeps their groups current. The
// context owns every entity it made for its whole life; entities handed out are pointers into
// it, valid until the context goes (a destroyed entity is reused for a later CreateEntity).
template <class TEntity>
class Context : public IContext, private IEntityObserver {
public:
    using EntityFactory = std::function<std::unique_ptr<TEntity>()>;

    Context(int totalComponents, int startCreationIndex, ContextInfo contextInfo,
            OwnerCountingFactory ownerCountingFactory, EntityFactory entityFactory)
        : total(totalComponents),
          startCreationIndex(startCreationIndex),
          nextCreationIndex(startCreationIndex),
          info(std::move(contextInfo)),
          ownerCountingFactory(std::move(ownerCountingFactory)),
          entityFactory(std::move(entityFactory)),
          componentPools(static_cast<std::size_t>(totalComponents)),
          groupsForIndex(static_cast<std::size_t>(totalComponents)) {
        if (totalComponents < 0) {
            throw std::out_of_range("totalComponents: must not be negative");
        }
        if (!this->ownerCountingFactory) {
            throw std::invalid_argument("ownerCountingFactory: must not be null");
        }
        if (!this->entityFactory) {
            throw std::invalid_argument("entityFactory: must not be null");
        }
    }

    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // A reused entity if there is one, otherwise a new one from the factory; either way with
    // the next creation index.
    TEntity* CreateEntity() {
        TEntity* entity = nullptr;
        if (!reusable.empty()) {
            entity = reusable.back();
            reusable.pop_back();
            static_cast<Entity&>(*entity).Reactivate(nextCreationIndex++);
        } else {
            auto made = entityFactory();
            if (!made) {
                throw std::logic_error("the entity factory of " + info.name + " made no entity");
            }
            entity = made.get();
            storage.push_back(std::move(made));
            static_cast<Entity&>(*entity).Initialize(nextCreationIndex++, total, componentPools,
                                                     info, ownerCountingFactory(), *this);
        }
        entities.emplace(entity->creationIndex(), entity);
        entity->Retain(this);
        return entity;
    }

    bool HasEntity(const TEntity* entity) const {
        const auto found = entities.find(entity->creationIndex());
        return found != entities.end() && found->second == entity;
    }

    // The live entities, in creation order.
    std::vector<TEntity*> GetEntities() const {
        std::vector<TEntity*> all;
        all.reserve(entities.size());
        for (const auto& [index, entity] : entities) {
            all.push_back(entity);
        }
        return all;
    }

    // The group for the matcher: made on first request from the entities there are, and the
    // same group for every equal matcher after that.
    Group<TEntity>& GetGroup(const Matcher<TEntity>& matcher) {
        if (const auto found = groups.find(matcher); found != groups.end()) {
            return *found->second;
        }
        for (int index : matcher.indices()) {
            if (index < 0 || index >= total) {
                throw std::out_of_range(Engine::Format(
                    "matcher: {0} is not a component index of {1}", index, info.name));
            }
        }
        auto& group =
            *groups.emplace(matcher, std::make_unique<Group<TEntity>>(matcher)).first->second;
        for (const auto& [index, entity] : entities) {
            group.Update(*entity);
        }
        for (int index : matcher.indices()) {
            groupsForIndex[static_cast<std::size_t>(index)].push_back(&group);
        }
        return group;
    }

    const ContextInfo& contextInfo() const override { return info; }
    int totalComponents() const override { return total; }
    int count() const override { return static_cast<int>(entities.size()); }
    int reusableEntitiesCount() const override { return static_cast<int>(reusable.size()); }
    int retainedEntitiesCount() const override { return static_cast<int>(retained.size()); }

    void DestroyAllEntities() override {
        for (TEntity* entity : GetEntities()) {
            entity->Destroy();
        }
    }

    void ResetCreationIndex() override { nextCreationIndex = startCreationIndex; }

    void Reset() override {
        DestroyAllEntities();
        ResetCreationIndex();
    }

private:
    void UpdateGroups(Entity& entity, int index) {
        auto& concerned = groupsForIndex[static_cast<std::size_t>(index)];
        for (Group<TEntity>* group : concerned) {
            group->Update(static_cast<TEntity&>(entity));
        }
    }

    void OnComponentAdded(Entity& entity, int index) override { UpdateGroups(entity, index); }
    void OnComponentRemoved(Entity& entity, int index) override { UpdateGroups(entity, index); }
    void OnComponentReplaced(Entity& entity, int index) override { UpdateGroups(entity, index); }

    void OnEntityReleased(Entity& entity) override {
        auto& typed = static_cast<TEntity&>(entity);
        if (entity.isEnabled()) {
            return;  // still alive: only its last group let go, and the context holds it
        }
        retained.erase(&typed);
        reusable.push_back(&typed);
    }

    void OnDestroyEntity(Entity& entity) override {
        auto& typed = static_cast<TEntity&>(entity);
        entities.erase(entity.creationIndex());
        entity.InternalDestroy();
        retained.insert(&typed);  // until the last owner lets go, just below or later
        entity.Release(this);
    }

    // Declared first so that it goes last: groups and lists only point into it.
    std::vector<std::unique_ptr<TEntity>> storage;

    int total;
    int startCreationIndex;
    int nextCreationIndex;
    ContextInfo info;
    OwnerCountingFactory ownerCountingFactory;
    EntityFactory entityFactory;
    std::vector<ComponentPool> componentPools;

    std::map<int, TEntity*> entities;  // live ones, by creation index
    std::vector<TEntity*> reusable;
    std::unordered_set<TEntity*> retained;  // destroyed, but someone still holds them

    std::map<Matcher<TEntity>, std::unique_ptr<Group<TEntity>>> groups;
    std::vector<std::vector<Group<TEntity>*>> groupsForIndex;
};

}  // namespace Ecs
