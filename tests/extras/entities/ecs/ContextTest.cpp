/*
 * Exercises an entity context from the outside: creating entities, destroying and reusing them,
 * resetting, and keeping groups for matchers. Each test builds its own TestContext and works with
 * the raw entity pointers it hands out. A destroyed entity is counted as retained while some owner
 * still holds it and as reusable once nobody does, and much of the checking rests on that
 * difference. Groups are bound by reference and read again after each change, so a group has to
 * stay at its address and follow its entities without being fetched anew.
 */
#include "extras/entities/ecs/Context.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestContext.h"

namespace {

using namespace EcsTest;

// The counter takes the constructor's argument as its first value and goes up by one per entity,
// so a start of 5 gives 5 and then 6. GetEntities is compared as an ordered list, which makes
// creation order part of the check.
TEST(Context, HandsOutCreationIndicesFromItsStart) {
    TestContext context(5);
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    EXPECT_EQ(a->creationIndex(), 5);
    EXPECT_EQ(b->creationIndex(), 6);
    EXPECT_EQ(context.count(), 2);
    EXPECT_TRUE(context.HasEntity(a));
    EXPECT_EQ(context.GetEntities(), (std::vector<TestEntity*>{a, b}));
    EXPECT_EQ(context.contextInfo().name, "Test");
    EXPECT_EQ(context.totalComponents(), Total);
}

TEST(Context, ReusesDestroyedEntitiesOnceNobodyHoldsThem) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->AddComponent(Position, std::make_shared<PositionComponent>());
    int holder = 0;
    // The address of a local int serves as the owner, and the Release further down has to pass the
    // same address.
    b->Retain(&holder);
    a->Destroy();
    b->Destroy();
    EXPECT_EQ(context.count(), 0);
    EXPECT_FALSE(context.HasEntity(a));
    EXPECT_EQ(context.reusableEntitiesCount(), 1);  // a
    EXPECT_EQ(context.retainedEntitiesCount(), 1);  // b, still held
    EXPECT_FALSE(a->HasComponent(Position));

    TestEntity* c = context.CreateEntity();
    EXPECT_EQ(c, a);  // the same object, fresh
    // Reuse does not bring an index back: a had 0 and b had 1, so the reused object gets 2. The
    // index therefore tells apart two lives of one object where the pointer cannot.
    EXPECT_EQ(c->creationIndex(), 2);
    EXPECT_TRUE(c->isEnabled());
    EXPECT_TRUE(c->GetComponents().empty());

    b->Release(&holder);
    EXPECT_EQ(context.retainedEntitiesCount(), 0);
    // Dropping the last owner moved b from the retained entities to the reusable ones, so this
    // creation returns it.
    EXPECT_EQ(context.CreateEntity(), b);
}

TEST(Context, ResetDestroysEverythingAndStartsTheCreationIndexOver) {
    TestContext context(1);
    for (int i = 0; i < 4; ++i) {
        context.CreateEntity()->AddComponent(Frozen, std::make_shared<FrozenComponent>());
    }
    // The group is made after the four entities and still counts them. The reference is used again
    // after Reset, which empties the group but leaves it in place.
    auto& frozen = context.GetGroup(TestMatcher::AllOf({Frozen}));
    EXPECT_EQ(frozen.count(), 4);
    context.Reset();
    EXPECT_EQ(context.count(), 0);
    EXPECT_EQ(frozen.count(), 0);
    EXPECT_EQ(context.reusableEntitiesCount(), 4);
    // Four entities from a start of 1 used up 1 to 4. Without the restart this one would get 5.
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 1);
}

TEST(Context, GroupsStayCurrentAsComponentsComeAndGo) {
    TestContext context;
    TestEntity* early = context.CreateEntity();
    early->AddComponent(Position, std::make_shared<PositionComponent>());
    early->AddComponent(Velocity, std::make_shared<VelocityComponent>());

    // A group made late finds the entities there already are.
    auto& moving = context.GetGroup(TestMatcher::AllOf({Position, Velocity}));
    auto& anything = context.GetGroup(TestMatcher::AnyOf({Position, Velocity}));
    auto& thawed = context.GetGroup(TestMatcher::AllOf({Position}).NoneOf({Frozen}));
    EXPECT_EQ(moving.GetEntities(), std::vector<TestEntity*>{early});
    EXPECT_EQ(&context.GetGroup(TestMatcher::AllOf({Velocity, Position})), &moving);  // cached

    TestEntity* late = context.CreateEntity();
    late->AddComponent(Velocity, std::make_shared<VelocityComponent>());
    EXPECT_EQ(moving.count(), 1);
    // With Velocity alone, late satisfies the any-of group but not the all-of one, which takes it
    // in once Position is added.
    EXPECT_EQ(anything.GetEntities(), (std::vector<TestEntity*>{early, late}));
    late->AddComponent(Position, std::make_shared<PositionComponent>());
    EXPECT_EQ(moving.GetEntities(), (std::vector<TestEntity*>{early, late}));
    EXPECT_EQ(thawed.count(), 2);

    late->AddComponent(Frozen, std::make_shared<FrozenComponent>());
    // Here adding a component takes an entity out of a group, because Frozen is on the none-of
    // side.
    EXPECT_EQ(thawed.GetEntities(), std::vector<TestEntity*>{early});
    early->ReplaceComponent(Position, std::make_shared<PositionComponent>());
    EXPECT_TRUE(moving.ContainsEntity(early));  // a replacement keeps it in
    early->RemoveComponent(Velocity);
    EXPECT_EQ(moving.GetEntities(), std::vector<TestEntity*>{late});
    // GetSingleEntity gives the one member of a group, or null when the group is empty, as checked
    // after the destroy.
    EXPECT_EQ(moving.GetSingleEntity(), late);
    late->Destroy();
    EXPECT_EQ(moving.count(), 0);
    EXPECT_EQ(moving.GetSingleEntity(), nullptr);
    EXPECT_EQ(anything.GetEntities(), std::vector<TestEntity*>{early});
    // Valid indices run from 0 to 2, so Total, which is 3, is the first one out of range.
    EXPECT_THROW(context.GetGroup(TestMatcher::AllOf({Total})), std::out_of_range);
}

TEST(Context, AGroupHoldsItsMembersSoTheyAreNotReusedUnderIt) {
    TestContext context;
    auto& positioned = context.GetGroup(TestMatcher::AllOf({Position}));
    TestEntity* entity = context.CreateEntity();
    entity->AddComponent(Position, std::make_shared<PositionComponent>());
    EXPECT_EQ(entity->retainCount(), 2);  // the context and the group
    std::vector<TestEntity*> buffer;
    // The members are walked in the caller's buffer, so a destroy can shrink the group to 0 while
    // the buffer keeps its size of 1.
    for (TestEntity* member : positioned.GetEntities(buffer)) {
        member->Destroy();  // leaves the group while the buffer is walked
    }
    EXPECT_EQ(positioned.count(), 0);
    // Both holders have let go by now, the group and the context, which is what makes the entity
    // reusable.
    EXPECT_EQ(context.reusableEntitiesCount(), 1);
    EXPECT_EQ(buffer.size(), 1u);
}

}  // namespace
