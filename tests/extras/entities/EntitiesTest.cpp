/*
 * Exercises a small entity framework with two contexts, Game and Input, whose one component marks
 * an entity as destroyed. Setting the mark removes nothing by itself: the entity stays until a
 * cleanup, run directly or through RootSystem's Update, takes it out. The tests follow that path,
 * from the flag and its component pool over groups and matchers to the service that flags
 * everything, and also check the shared contexts and their reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "extras/entities/Contexts.h"
#include "extras/entities/DestroyedSystem.h"
#include "extras/entities/GameComponentsLookup.h"
#include "extras/entities/GameMatcher.h"
#include "extras/entities/GameService.h"
#include "extras/entities/InputComponentsLookup.h"
#include "extras/entities/InputMatcher.h"
#include "extras/entities/RootSystem.h"
#include "extras/entities/Services.h"
#include "extras/entities/UnitService.h"

namespace {

TEST(Entities, LookupsAndContextsDescribeTheOneComponent) {
    EXPECT_EQ(GameComponentsLookup::Destroyed, 0);
    EXPECT_EQ(GameComponentsLookup::TotalComponents, 1);
    // The names and types are indexed by the component constants, so both arrays must keep the
    // same order.
    EXPECT_EQ(InputComponentsLookup::componentNames[0], "Destroyed");
    EXPECT_EQ(InputComponentsLookup::componentTypes[0], typeid(DestroyedComponent));
    Contexts contexts;
    EXPECT_EQ(contexts.game().contextInfo().name, "Game");
    EXPECT_EQ(contexts.input().contextInfo().name, "Input");
    EXPECT_EQ(contexts.game().contextInfo().componentNames, std::vector<std::string>{"Destroyed"});
    EXPECT_EQ(contexts.game().totalComponents(), 1);
    EXPECT_EQ(contexts.game().CreateEntity()->creationIndex(), 0);
    EXPECT_EQ(std::get<0>(DestroyedComponent::contextAttributes).name, "Game");
    EXPECT_EQ(std::get<1>(DestroyedComponent::contextAttributes).name, "Input");
}

TEST(Entities, IsDestroyedFlagsWithAPooledOrTheSharedComponent) {
    Contexts contexts;
    GameEntity* a = contexts.game().CreateEntity();
    GameEntity* b = contexts.game().CreateEntity();
    EXPECT_FALSE(a->isDestroyed());
    a->isDestroyed(true);
    b->isDestroyed(true);
    EXPECT_TRUE(a->isDestroyed());
    // With nothing pooled, every flagged entity shares the class's one component.
    const auto shared = a->GetComponent(GameComponentsLookup::Destroyed);
    EXPECT_EQ(b->GetComponent(GameComponentsLookup::Destroyed), shared);
    a->isDestroyed(true);  // already so: nothing happens
    EXPECT_EQ(a->GetComponentPool(GameComponentsLookup::Destroyed).size(), 0u);

    a->isDestroyed(false);
    EXPECT_FALSE(a->isDestroyed());
    // Clearing the flag hands the component to the pool, from which the next set takes it before
    // falling back on the shared one.
    EXPECT_EQ(a->GetComponentPool(GameComponentsLookup::Destroyed).size(), 1u);
    a->isDestroyed(false);  // already so
    a->isDestroyed(true);   // takes the pooled one
    EXPECT_EQ(a->GetComponentPool(GameComponentsLookup::Destroyed).size(), 0u);
    EXPECT_TRUE(a->isDestroyed());

    InputEntity* input = contexts.input().CreateEntity();
    input->isDestroyed(true);
    EXPECT_TRUE(input->isDestroyed());
    EXPECT_NE(input->GetComponent(InputComponentsLookup::Destroyed), shared);  // its own class's
}

TEST(Entities, AFlaggedEntityGoesAtTheNextFrameStepNotAtAFixedRateStep) {
    Contexts contexts;
    Services services;
    // The services are left empty: flagging and cleaning up here need none of them.
    RootSystem root(contexts, services);
    root.Init();
    GameEntity* game = contexts.game().CreateEntity();
    InputEntity* input = contexts.input().CreateEntity();
    GameEntity* kept = contexts.game().CreateEntity();
    game->isDestroyed(true);
    input->isDestroyed(true);

    root.FixedUpdate();
    EXPECT_TRUE(contexts.game().HasEntity(game));
    EXPECT_TRUE(contexts.input().HasEntity(input));

    root.Update();
    EXPECT_FALSE(contexts.game().HasEntity(game));
    EXPECT_FALSE(contexts.input().HasEntity(input));
    EXPECT_EQ(contexts.game().GetEntities(), std::vector<GameEntity*>{kept});
    root.Update();  // nothing more to do
    EXPECT_EQ(contexts.game().count(), 1);
    root.TearDown();
    root.Clear();
}

TEST(Entities, CleanupDestroysEveryFlaggedEntityWhileItsGroupShrinks) {
    Contexts contexts;
    DestroyedSystem system(contexts);
    for (int i = 0; i < 6; ++i) {
        // For i of 1, 2, 4 and 5 the game entity is flagged, for 0 and 3 it is not; that makes the
        // four in the group and the two that survive.
        contexts.game().CreateEntity()->isDestroyed(i % 3 != 0);
        contexts.input().CreateEntity()->isDestroyed(true);
    }
    // The group is live: each destroyed entity drops out of it while the cleanup is still working
    // through the flagged ones.
    auto& flagged = contexts.game().GetGroup(GameMatcher::Destroyed());
    EXPECT_EQ(flagged.count(), 4);
    system.Cleanup();
    EXPECT_EQ(flagged.count(), 0);
    EXPECT_EQ(contexts.game().count(), 2);
    EXPECT_EQ(contexts.input().count(), 0);
    // Destroyed entities are held for reuse by the context.
    EXPECT_EQ(contexts.game().reusableEntitiesCount(), 4);
}

TEST(Entities, ClearAllEntityFlagsEveryEntityOfBothContexts) {
    Contexts contexts;
    Services services;
    services.gameService = std::make_unique<GameService>(contexts);
    RootSystem root(contexts, services);
    for (int i = 0; i < 3; ++i) {
        contexts.game().CreateEntity();
        contexts.input().CreateEntity();
    }
    // One entity is flagged beforehand, as flagging it again must do no harm.
    contexts.game().GetEntities()[0]->isDestroyed(true);
    services.gameService->ClearAllEntity();
    for (GameEntity* entity : contexts.game().GetEntities()) {
        EXPECT_TRUE(entity->isDestroyed());
    }
    for (InputEntity* entity : contexts.input().GetEntities()) {
        EXPECT_TRUE(entity->isDestroyed());
    }
    EXPECT_EQ(contexts.game().count(), 3);  // only flagged, so far
    root.Update();
    EXPECT_EQ(contexts.game().count(), 0);
    EXPECT_EQ(contexts.input().count(), 0);
}

// A set of contexts with one kind the game service does not know.
class OtherContext final : public Ecs::Context<GameEntity> {
public:
    // It makes ordinary GameEntity objects, so its entities do not set it apart from the game
    // context; its class does.
    OtherContext()
        : Context(
              1, 0, {"Other", {"Destroyed"}, {typeid(DestroyedComponent)}},
              [] { return std::make_unique<Ecs::SafeOwnerCounting>(); },
              [] { return std::make_unique<GameEntity>(); }) {}
};

class ContextsWithAnOther final : public Contexts {
public:
    std::vector<Ecs::IContext*> allContexts() const override {
        auto all = Contexts::allContexts();
        // The extra context goes last, so game and input are dealt with before the service reaches
        // it.
        all.push_back(&other);
        return all;
    }
    // Mutable because allContexts is const yet hands out a pointer through which the context can
    // be changed.
    mutable OtherContext other;
};

TEST(Entities, ClearAllEntityRefusesAContextOfAnotherKind) {
    ContextsWithAnOther contexts;
    GameEntity* entity = contexts.game().CreateEntity();
    GameService service(contexts);
    try {
        service.ClearAllEntity();
        // Reached only if nothing was thrown; without it the test would pass in that case.
        ADD_FAILURE();
    } catch (const std::out_of_range& error) {
        // The message holds the readable type name with its namespace, so renaming or moving the
        // class changes the expected text.
        EXPECT_STREQ(error.what(), "context: (anonymous namespace)::OtherContext");
    }
    EXPECT_TRUE(entity->isDestroyed());  // the contexts before it were flagged
}

TEST(Entities, MatchersAreMadeOnceAndNameTheirComponent) {
    const auto& destroyed = GameMatcher::Destroyed();
    EXPECT_EQ(&GameMatcher::Destroyed(), &destroyed);
    EXPECT_EQ(destroyed.ToString(), "AllOf(Destroyed)");
    EXPECT_EQ(destroyed, GameMatcher::AllOf({GameComponentsLookup::Destroyed}));
    EXPECT_EQ(InputMatcher::Destroyed().ToString(), "AllOf(Destroyed)");
    // A matcher built from other matchers takes over their component indices.
    EXPECT_EQ(InputMatcher::AnyOf({InputMatcher::Destroyed()}).anyOfIndices(), std::vector<int>{0});
    EXPECT_EQ(GameMatcher::AllOf({GameMatcher::Destroyed()}).ToString(), "AllOf(Destroyed)");
    Contexts contexts;
    // Groups are looked up by what the matcher matches, not by its address: AllOf({0}) and
    // Destroyed() share one group.
    EXPECT_EQ(&contexts.game().GetGroup(GameMatcher::AllOf({0})),
              &contexts.game().GetGroup(GameMatcher::Destroyed()));
}

TEST(Entities, SharedContextsAreMadeOnFirstReadAndCanBeReplaced) {
    const auto first = Contexts::sharedInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Contexts::sharedInstance(), first);
    auto replacement = std::make_shared<Contexts>();
    Contexts::sharedInstance(replacement);
    EXPECT_EQ(Contexts::sharedInstance(), replacement);
    // Setting null only drops the current instance; the next read makes another.
    Contexts::sharedInstance(nullptr);
    const auto fresh = Contexts::sharedInstance();
    // The variable still holds the replacement, so the new object cannot have landed at its
    // address.
    EXPECT_NE(fresh, replacement);
    EXPECT_NE(fresh, nullptr);
    first->game().CreateEntity();  // still alive for whoever held it
}

TEST(Entities, AllContextsAndReset) {
    Contexts contexts;
    const std::vector<Ecs::IContext*> expected{&contexts.game(), &contexts.input()};
    EXPECT_EQ(contexts.allContexts(), expected);
    for (int i = 0; i < 2; ++i) {
        contexts.game().CreateEntity();
        contexts.input().CreateEntity()->isDestroyed(true);
    }
    // Reset removes flagged and unflagged entities alike and restarts the creation index, which
    // would otherwise go on at 2.
    contexts.Reset();
    EXPECT_EQ(contexts.game().count(), 0);
    EXPECT_EQ(contexts.input().count(), 0);
    EXPECT_EQ(contexts.game().CreateEntity()->creationIndex(), 0);
    EXPECT_EQ(contexts.input().CreateEntity()->creationIndex(), 0);
}

TEST(Entities, ServicesStartEmpty) {
    Contexts contexts;
    Services services;
    EXPECT_EQ(services.unitService, nullptr);
    EXPECT_EQ(services.gameService, nullptr);
    // The contexts are declared first and so destroyed last, and outlive the service made from
    // them here.
    services.unitService = std::make_unique<UnitService>(contexts, nullptr);
    EXPECT_NE(services.unitService, nullptr);
}

}  // namespace
