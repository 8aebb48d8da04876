/*
 * Forwards each call to the per-frame or the fixed-rate list; Init and TearDown reach both,
 * per-frame first.
 */
#include "extras/entities/RootSystem.h"

RootSystem::RootSystem(Contexts& contexts, Services& services)
    : updateSystems(contexts, services), fixedUpdateSystems(contexts, services) {}

void RootSystem::Init() {
    updateSystems.Initialize();
    fixedUpdateSystems.Initialize();
}

void RootSystem::Update() {
    updateSystems.Execute();
    // Runs after Execute, so entities flagged during this frame's systems are gone before the next
    // frame.
    updateSystems.Cleanup();
}

void RootSystem::FixedUpdate() {
    fixedUpdateSystems.Execute();
    fixedUpdateSystems.Cleanup();
}

void RootSystem::TearDown() {
    updateSystems.TearDown();
    fixedUpdateSystems.TearDown();
}
