/*
 * Registers three systems with the Feature base, giving each the same contexts and only the first
 * two the services.
 */
#include "entities/UpdateSystems.h"

#include <memory>

#include "entities/DestroyedSystem.h"
#include "entities/GameSystems.h"
#include "entities/InputSystems.h"

UpdateSystems::UpdateSystems(Contexts& contexts, Services& services) {
    Add(std::make_unique<InputSystems>(contexts, services));
    Add(std::make_unique<GameSystems>(contexts, services));
    Add(std::make_unique<DestroyedSystem>(contexts));
}
