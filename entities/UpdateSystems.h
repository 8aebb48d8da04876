#pragma once

#include "entities/Contexts.h"
#include "entities/Feature.h"
#include "entities/Services.h"

// The per-frame systems: input, then game, then the cleanup of destroyed entities.
class UpdateSystems final : public Feature {
public:
    UpdateSystems(Contexts& contexts, Services& services);
};
