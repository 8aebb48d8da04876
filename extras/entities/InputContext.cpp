/*
 * Describes the "Input" context to its base: component count, names and types, creation indices
 * counted from 0, and factories for entities and their owner counting.
 */
#include "extras/entities/InputContext.h"

#include <memory>

#include "extras/entities/InputComponentsLookup.h"

namespace {

Ecs::ContextInfo Info() {
    const auto& names = InputComponentsLookup::componentNames;
    const auto& types = InputComponentsLookup::componentTypes;
    return {"Input", {names.begin(), names.end()}, {types.begin(), types.end()}};
}

}  // namespace

InputContext::InputContext()
    : Context(
          InputComponentsLookup::TotalComponents, 0, Info(),
          [] { return std::make_unique<Ecs::SafeOwnerCounting>(); },
          [] { return std::make_unique<InputEntity>(); }) {}
