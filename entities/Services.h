#pragma once

#include <memory>

#include "entities/GameService.h"
#include "entities/UnitService.h"

// The services, set by whoever builds them; both are empty until then.
class Services {
public:
    std::unique_ptr<UnitService> unitService;
    std::unique_ptr<GameService> gameService;
};
