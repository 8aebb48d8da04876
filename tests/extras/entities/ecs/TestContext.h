/*
 * Gives the entity tests a small set of components, an entity type that adds nothing, and a
 * context that ties them together.
 */
#pragma once

#include <memory>

#include "extras/entities/ecs/Context.h"

namespace EcsTest {

// Three component kinds, as a game would declare them.
enum : int { Position = 0, Velocity = 1, Frozen = 2, Total = 3 };

struct PositionComponent final : Ecs::IComponent {
    float x = 0;
    float y = 0;
};
struct VelocityComponent final : Ecs::IComponent {
    float speed = 0;
};
struct FrozenComponent final : Ecs::IComponent {};

class TestEntity final : public Ecs::Entity {};

// The names and types are listed in the order of the enum, since the index of a component selects
// its entry. The factories supply owner counting that records each owner, which the entity tests
// cast to, and plain entities.
class TestContext final : public Ecs::Context<TestEntity> {
public:
    explicit TestContext(int startCreationIndex = 0)
        : Context(
              Total, startCreationIndex,
              {"Test",
               {"Position", "Velocity", "Frozen"},
               {typeid(PositionComponent), typeid(VelocityComponent), typeid(FrozenComponent)}},
              [] { return std::make_unique<Ecs::SafeOwnerCounting>(); },
              [] { return std::make_unique<TestEntity>(); }) {}
};

using TestMatcher = Ecs::Matcher<TestEntity>;

}  // namespace EcsTest
