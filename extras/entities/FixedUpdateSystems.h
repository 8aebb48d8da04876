#pragma once

#include "extras/entities/Contexts.h"
#include "extras/entities/Feature.h"
#include "extras/entities/Services.h"

// A system list with no systems yet: the place for the ones to come.
class FixedUpdateSystems final : public Feature {
public:
    FixedUpdateSystems(Contexts& contexts, Services& services) {
        static_cast<void>(contexts);
        static_cast<void>(services);
    }
};
