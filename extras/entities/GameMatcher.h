/*
 * Gives the "Game" matchers one entry point: a ready-made one for Destroyed, and AllOf and AnyOf,
 * which forward to Ecs::Matcher with GameEntity as the entity type. Indices come from
 * GameComponentsLookup; GetGroup throws for one outside the context's range.
 */
#pragma once

#include <initializer_list>
#include <span>

#include "extras/entities/GameEntity.h"
#include "extras/entities/ecs/Matcher.h"

// The matchers of the "Game" context.
class GameMatcher final {
public:
    using Matcher = Ecs::Matcher<GameEntity>;

    GameMatcher() = delete;

    // All of DestroyedComponent; made once, on first use, naming its component.
    static const Matcher& Destroyed();

    // The initializer lists serve braced arguments such as
    // AllOf({GameComponentsLookup::Destroyed}); the span overloads take arrays and vectors.
    static Matcher AllOf(std::initializer_list<int> indices) { return Matcher::AllOf(indices); }
    static Matcher AllOf(std::span<const int> indices) { return Matcher::AllOf(indices); }
    static Matcher AllOf(std::initializer_list<Matcher> matchers) {
        return Matcher::AllOf(matchers);
    }
    static Matcher AllOf(std::span<const Matcher> matchers) { return Matcher::AllOf(matchers); }
    static Matcher AnyOf(std::initializer_list<int> indices) { return Matcher::AnyOf(indices); }
    static Matcher AnyOf(std::span<const int> indices) { return Matcher::AnyOf(indices); }
    static Matcher AnyOf(std::initializer_list<Matcher> matchers) {
        return Matcher::AnyOf(matchers);
    }
    static Matcher AnyOf(std::span<const Matcher> matchers) { return Matcher::AnyOf(matchers); }
};
