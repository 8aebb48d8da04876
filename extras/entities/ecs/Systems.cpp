/*
 * Sorts each added system once into lists of raw pointers, one per step, which the step methods
 * then walk without further casts. The owning list keeps those pointers valid.
 */
#include "extras/entities/ecs/Systems.h"

#include <stdexcept>

namespace Ecs {

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (!system) {
        throw std::invalid_argument("system: must not be null");
    }
    // The four casts are independent: a system with several step interfaces enters several lists,
    // and one with none is only owned and counted.
    if (auto* step = dynamic_cast<IInitializeSystem*>(system.get())) {
        initializeSystems.push_back(step);
    }
    if (auto* step = dynamic_cast<IExecuteSystem*>(system.get())) {
        executeSystems.push_back(step);
    }
    if (auto* step = dynamic_cast<ICleanupSystem*>(system.get())) {
        cleanupSystems.push_back(step);
    }
    if (auto* step = dynamic_cast<ITearDownSystem*>(system.get())) {
        tearDownSystems.push_back(step);
    }
    // Moved last, because the casts above still read the pointer.
    owned.push_back(std::move(system));
    return *this;
}

void Systems::Initialize() {
    for (auto* system : initializeSystems) {
        system->Initialize();
    }
}

void Systems::Execute() {
    for (auto* system : executeSystems) {
        system->Execute();
    }
}

void Systems::Cleanup() {
    for (auto* system : cleanupSystems) {
        system->Cleanup();
    }
}

void Systems::TearDown() {
    for (auto* system : tearDownSystems) {
        system->TearDown();
    }
}

}  // namespace Ecs
