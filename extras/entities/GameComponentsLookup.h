/*
 * Ties a component index to its name and type by position, so entry 0 of both arrays describes
 * Destroyed.
 */
#pragma once

#include <array>
#include <string_view>
#include <typeindex>

#include "extras/entities/DestroyedComponent.h"

// The component indices of the "Game" context.
class GameComponentsLookup {
public:
    static constexpr int Destroyed = 0;
    // When this grows, a missing entry in componentTypes fails to compile, but a missing name is
    // just empty.
    static constexpr int TotalComponents = 1;

    static constexpr std::array<std::string_view, TotalComponents> componentNames{"Destroyed"};
    static inline const std::array<std::type_index, TotalComponents> componentTypes{
        std::type_index(typeid(DestroyedComponent))};
};
