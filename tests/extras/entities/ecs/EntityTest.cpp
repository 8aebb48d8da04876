/*
 * Follows single entities through their component slots, the errors that misuse raises, the pools
 * that removed components go to, and the counting of owners. Entities come from a TestContext,
 * which supplies the number of slots, the names used in texts and the pools that its entities
 * share. The component indices double as slot numbers from 0 to 2, with Total as the first invalid
 * one.
 */
#include "extras/entities/ecs/Entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "TestContext.h"

namespace {

using namespace EcsTest;

TEST(Entity, ComponentSlotsHoldOneComponentEach) {
    TestContext context;
    TestEntity* entity = context.CreateEntity();
    EXPECT_EQ(entity->totalComponents(), Total);
    auto position = std::make_shared<PositionComponent>();
    position->x = 3;
    entity->AddComponent(Position, position);
    EXPECT_TRUE(entity->HasComponent(Position));
    EXPECT_FALSE(entity->HasComponent(Velocity));
    EXPECT_EQ(entity->GetComponent(Position), position);
    EXPECT_EQ(entity->GetComponentIndices(), std::vector<int>{Position});
    EXPECT_EQ(entity->ToString(), "Entity_0(Position)");

    // With Position alone in place, the all-of question fails and the any-of question succeeds;
    // adding Velocity satisfies both.
    const int both[] = {Position, Velocity};
    EXPECT_FALSE(entity->HasComponents(both));
    EXPECT_TRUE(entity->HasAnyComponent(both));
    entity->AddComponent(Velocity, std::make_shared<VelocityComponent>());
    EXPECT_TRUE(entity->HasComponents(both));
    EXPECT_EQ(entity->ToString(), "Entity_0(Position, Velocity)");

    auto moved = std::make_shared<PositionComponent>();
    entity->ReplaceComponent(Position, moved);
    EXPECT_EQ(entity->GetComponent(Position), moved);
    entity->RemoveComponent(Velocity);
    entity->ReplaceComponent(Position, nullptr);  // replacing with nothing removes
    EXPECT_TRUE(entity->GetComponents().empty());
    entity->ReplaceComponent(Frozen, std::make_shared<FrozenComponent>());  // or adds
    EXPECT_TRUE(entity->HasComponent(Frozen));
}

TEST(Entity, MisuseIsAnError) {
    TestContext context;
    TestEntity* entity = context.CreateEntity();
    entity->AddComponent(Position, std::make_shared<PositionComponent>());
    EXPECT_THROW(entity->AddComponent(Position, std::make_shared<PositionComponent>()),
                 std::logic_error);
    EXPECT_THROW(entity->RemoveComponent(Velocity), std::logic_error);
    EXPECT_THROW(entity->GetComponent(Velocity), std::logic_error);
    // invalid_argument and out_of_range both derive from logic_error, so the checks from here on
    // that name them are stricter than the logic_error ones, which a derived type would also
    // satisfy.
    EXPECT_THROW(entity->AddComponent(Velocity, nullptr), std::invalid_argument);
    EXPECT_THROW(entity->AddComponent(Total, std::make_shared<FrozenComponent>()),
                 std::out_of_range);
    EXPECT_THROW(entity->HasComponent(-1), std::out_of_range);
    // EXPECT_THROW looks at the type alone, so the text is compared in a catch. It lists Position
    // as the one component, which also shows that the refused adds above left nothing behind.
    try {
        entity->AddComponent(Position, std::make_shared<PositionComponent>());
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "cannot add Position to Entity_0(Position): it has one already");
    }
    // The pointer can still be used after Destroy because the context keeps the object for reuse.
    // The entity is disabled, and both a second Destroy and an AddComponent are refused.
    entity->Destroy();
    EXPECT_FALSE(entity->isEnabled());
    EXPECT_THROW(entity->Destroy(), std::logic_error);
    EXPECT_THROW(entity->AddComponent(Velocity, std::make_shared<VelocityComponent>()),
                 std::logic_error);
}

TEST(Entity, RemovedComponentsArePooledForReuse) {
    TestContext context;
    TestEntity* first = context.CreateEntity();
    // CreateComponent only supplies a component; AddComponent is what puts it into the slot. The
    // local shared_ptr keeps the object alive, so the pointer comparisons below cannot be misled
    // by a recycled address.
    auto position = first->CreateComponent<PositionComponent>(Position);
    first->AddComponent(Position, position);
    first->RemoveComponent(Position);
    EXPECT_EQ(first->GetComponentPool(Position).size(), 1u);

    // The pool is the context's: another entity gets the same component back.
    TestEntity* second = context.CreateEntity();
    EXPECT_EQ(second->CreateComponent<PositionComponent>(Position), position);
    EXPECT_TRUE(second->GetComponentPool(Position).empty());
    // The previous call emptied the pool, so this one has to make a new component.
    EXPECT_NE(second->CreateComponent<PositionComponent>(Position), position);

    // Destroying an entity pools its components too.
    second->AddComponent(Velocity, std::make_shared<VelocityComponent>());
    second->Destroy();
    EXPECT_EQ(first->GetComponentPool(Velocity).size(), 1u);
}

TEST(Entity, SafeOwnerCountingRecordsEachOwner) {
    TestContext context;
    TestEntity* entity = context.CreateEntity();
    EXPECT_EQ(entity->retainCount(), 1);  // the context
    int owner = 0;
    entity->Retain(&owner);
    EXPECT_EQ(entity->retainCount(), 2);
    // The cast works because TestContext's factory makes SafeOwnerCounting; with another kind it
    // would throw std::bad_cast. Being a reference to the entity's own counter, it also shows the
    // later Release.
    const auto& owners = dynamic_cast<const Ecs::SafeOwnerCounting&>(entity->ownerCounting());
    EXPECT_TRUE(owners.IsOwner(&owner));
    EXPECT_TRUE(owners.IsOwner(&context));
    // Recording owners is what allows these refusals: an owner may not retain twice, and one that
    // never retained may not release.
    EXPECT_THROW(entity->Retain(&owner), std::logic_error);
    int stranger = 0;
    EXPECT_THROW(entity->Release(&stranger), std::logic_error);
    entity->Release(&owner);
    EXPECT_FALSE(owners.IsOwner(&owner));

    // The plain counter does not look at who retains, so the same owner counts twice where the
    // recording one throws.
    Ecs::UnsafeOwnerCounting counting;
    counting.Retain(&owner);
    counting.Retain(&owner);
    EXPECT_EQ(counting.RetainCount(), 2);
}

}  // namespace
