#pragma once

#include "extras/entities/Contexts.h"
#include "extras/entities/Feature.h"
#include "extras/entities/Services.h"

// The per-frame systems: input, then game, then the cleanup of destroyed entities.
class UpdateSystems final : public Feature {
public:
    UpdateSystems(Contexts& contexts, Services& services);
};
