#pragma once

#include "extras/entities/ecs/ContextAttribute.h"

// Marks a component as one of the "Input" context.
class InputAttribute : public Ecs::ContextAttribute {
public:
    constexpr InputAttribute() : ContextAttribute("Input") {}
};
