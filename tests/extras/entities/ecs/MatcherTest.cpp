/*
 * Checks which entities a matcher accepts, when two matchers are equal, how matchers combine and
 * how one describes itself. A matcher joins all-of, any-of and none-of conditions over component
 * indices, and those it has must hold together. The first test needs a context with an entity; the
 * others work on matchers alone.
 */
#include "extras/entities/ecs/Matcher.h"

#include <gtest/gtest.h>

#include <memory>

#include "TestContext.h"

namespace {

using namespace EcsTest;

TEST(Matcher, MatchesByAllOfAnyOfAndNoneOf) {
    TestContext context;
    TestEntity* entity = context.CreateEntity();
    entity->AddComponent(Position, std::make_shared<PositionComponent>());
    entity->AddComponent(Frozen, std::make_shared<FrozenComponent>());
    struct Case {
        TestMatcher matcher;
        bool matches;
    };
    // The entity has Position and Frozen but not Velocity. AllOf({Position}).AndAnyOf({Velocity}),
    // for example, fails although Position is there, since nothing in its any-of part is.
    const Case cases[] = {
        {TestMatcher::AllOf({Position}), true},
        {TestMatcher::AllOf({Position, Frozen}), true},
        {TestMatcher::AllOf({Position, Velocity}), false},
        {TestMatcher::AnyOf({Velocity, Frozen}), true},
        {TestMatcher::AnyOf({Velocity}), false},
        {TestMatcher::AllOf({Position}).NoneOf({Frozen}), false},
        {TestMatcher::AllOf({Position}).NoneOf({Velocity}), true},
        {TestMatcher::AllOf({Position}).AndAnyOf({Velocity}), false},
        {TestMatcher::AllOf({Frozen}).AndAnyOf({Velocity, Position}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.matcher.Matches(*entity), c.matches) << c.matcher.ToString();
    }
}

TEST(Matcher, EqualIndicesMakeEqualMatchersAndMatchersCombine) {
    // Order and repeats do not count: {1, 0, 0} and {0, 1} are the same matcher. The kind of
    // condition does, even over the same index.
    EXPECT_EQ(TestMatcher::AllOf({Velocity, Position, Position}),
              TestMatcher::AllOf({Position, Velocity}));
    EXPECT_FALSE(TestMatcher::AllOf({Position}) == TestMatcher::AnyOf({Position}));
    // Combining merges the indices in ascending order, so 2 followed by 0 becomes {0, 2}.
    const auto combined =
        TestMatcher::AllOf({TestMatcher::AllOf({Frozen}), TestMatcher::AllOf({Position})});
    EXPECT_EQ(combined.allOfIndices(), (std::vector<int>{Position, Frozen}));
    const auto either =
        TestMatcher::AnyOf({TestMatcher::AllOf({Velocity}), TestMatcher::AllOf({Frozen})});
    EXPECT_EQ(either.anyOfIndices(), (std::vector<int>{Velocity, Frozen}));
    // indices() is the sorted union of the three conditions, here 0, 2 and 1.
    EXPECT_EQ(TestMatcher::AllOf({Position}).AndAnyOf({Frozen}).NoneOf({Velocity}).indices(),
              (std::vector<int>{Position, Velocity, Frozen}));
}

TEST(Matcher, DescribesItselfByComponentNamesWhenItHasThem) {
    auto matcher = TestMatcher::AllOf({Position, Frozen}).AndAnyOf({Velocity});
    EXPECT_EQ(matcher.ToString(), "AllOf(0, 2).AnyOf(1)");
    matcher.componentNames = {"Position", "Velocity", "Frozen"};
    EXPECT_EQ(matcher.ToString(), "AllOf(Position, Frozen).AnyOf(Velocity)");
    // All indices of the inner matcher go into the new all-of condition, including Velocity from
    // its any-of part, so {0, 2} and {1} give {0, 1, 2}.
    const auto combined = TestMatcher::AllOf({matcher});  // names carry over
    EXPECT_EQ(combined.ToString(), "AllOf(Position, Velocity, Frozen)");
}

}  // namespace
