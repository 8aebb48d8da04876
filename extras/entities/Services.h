#pragma once

#include <memory>

#include "extras/entities/GameService.h"
#include "extras/entities/UnitService.h"

// The services, set by whoever builds them; both are empty until then.
class Services {
public:
    std::unique_ptr<UnitService> unitService;
    std::unique_ptr<GameService> gameService;
};
