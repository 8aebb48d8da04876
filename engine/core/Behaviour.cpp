/*
 * Passes changes of the enabled flag on to the scene and starts routines on the scene's runner
 * with this behaviour as their owner, which is how they are later stopped together.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/log/Console.h"

namespace Engine {

Behaviour::Behaviour() {
    isBehaviour = true;
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    GetScene().RefreshEnabled(*this);
    GetScene().MarkStructureChanged();
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && GetNode().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Scene& scene = GetScene();
    // Tested before the activity check, so a start during teardown gives an empty handle without
    // an error line.
    if (scene.tearingDown || gone) {
        return {};
    }
    if (!GetNode().ActiveInHierarchy()) {
        Console::Error("routine not started: '{0}' is not active", GetNode().Path());
        return {};
    }
    return scene.Routines().Start(std::move(routine), this, &GetNode());
}

void Behaviour::StopAllRoutines() {
    GetScene().Routines().StopOwnedBy(this);
}

}  // namespace Engine
