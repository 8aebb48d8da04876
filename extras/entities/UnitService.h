#pragma once

#include "engine/core/Fwd.h"
#include "extras/entities/Service.h"

class UnitService final : public Service {
public:
    // unitParent: the object of the engine's hierarchy that units are placed under (not owned).
    UnitService(Contexts& contexts, Engine::Node* unitParent)
        : Service(contexts), unitParent(unitParent) {}

private:
    // Kept for the unit systems to come; nothing reads it yet.
    [[maybe_unused]] Engine::Node* const unitParent;
};
