#pragma once

#include <string_view>

#include "extras/entities/ecs/Systems.h"

// A named list of systems. The name is for readers of the code; nothing keeps it.
class Feature : public Ecs::Systems {
public:
    explicit Feature(std::string_view name) { static_cast<void>(name); }
    Feature() = default;
};
