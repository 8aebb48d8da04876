#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <vector>

#include "extras/entities/ecs/Matcher.h"

namespace Ecs {

template <class TEntity>
class Context;

// The entities of a context that a matcher matches, kept current by the context as components
// come and go. Members are in creation order. A group retains its members, so an entity it
// holds is never reused under it.
template <class TEntity>
class Group {
public:
    explicit Group(Matcher<TEntity> matcher) : groupMatcher(std::move(matcher)) {}
    ~Group() = default;
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const Matcher<TEntity>& matcher() const { return groupMatcher; }
    int count() const { return static_cast<int>(members.size()); }
    bool ContainsEntity(const TEntity* entity) const {
        const auto found = members.find(entity->creationIndex());
        return found != members.end() && found->second == entity;
    }

    std::vector<TEntity*> GetEntities() const {
        std::vector<TEntity*> entities;
        GetEntities(entities);
        return entities;
    }

    // Fills the buffer with the members (it is cleared first) and returns it; a caller that
    // changes the group while walking its members walks a buffer instead.
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        buffer.reserve(members.size());
        for (const auto& [index, entity] : members) {
            buffer.push_back(entity);
        }
        return buffer;
    }

    // The one member, or nullptr; more than one is std::logic_error.
    TEntity* GetSingleEntity() const {
        if (members.size() > 1) {
            throw std::logic_error("the group has more than one entity: " +
                                   groupMatcher.ToString());
        }
        return members.empty() ? nullptr : members.begin()->second;
    }

private:
    friend class Context<TEntity>;

    // Adds or removes the entity as the matcher now says.
    void Update(TEntity& entity) {
        const bool matches = entity.isEnabled() && groupMatcher.Matches(entity);
        const bool member = ContainsEntity(&entity);
        if (matches && !member) {
            members.emplace(entity.creationIndex(), &entity);
            entity.Retain(this);
        } else if (!matches && member) {
            members.erase(entity.creationIndex());
            entity.Release(this);
        }
    }

    Matcher<TEntity> groupMatcher;
    std::map<int, TEntity*> members;  // by creation index
};

}  // namespace Ecs
