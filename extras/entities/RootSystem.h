#pragma once

#include "extras/entities/Contexts.h"
#include "extras/entities/FixedUpdateSystems.h"
#include "extras/entities/Services.h"
#include "extras/entities/UpdateSystems.h"

// Drives the two system lists. Whoever owns it calls Init once, Update every frame,
// FixedUpdate at every fixed-rate tick and TearDown at the end. The contexts and services it
// is made with must outlive it.
class RootSystem {
public:
    RootSystem(Contexts& contexts, Services& services);

    void Init();
    // Entities flagged as destroyed are destroyed here, at the cleanup after the execute step.
    void Update();
    // Does not destroy flagged entities: the cleanup of destroyed ones is per frame only.
    void FixedUpdate();
    void TearDown();
    void Clear() {}

private:
    UpdateSystems updateSystems;
    FixedUpdateSystems fixedUpdateSystems;
};
