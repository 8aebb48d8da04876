/*
 * Fills the per-frame list, which takes ownership of each system; the adding order is the one the
 * header names.
 */
#include "extras/entities/UpdateSystems.h"

#include <memory>

#include "extras/entities/DestroyedSystem.h"
#include "extras/entities/GameSystems.h"
#include "extras/entities/InputSystems.h"

UpdateSystems::UpdateSystems(Contexts& contexts, Services& services) {
    Add(std::make_unique<InputSystems>(contexts, services));
    Add(std::make_unique<GameSystems>(contexts, services));
    Add(std::make_unique<DestroyedSystem>(contexts));
}
