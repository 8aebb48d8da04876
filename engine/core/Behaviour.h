#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace Engine {

// A component with a life cycle, called by the frame loop:
//   Awake      once, when it is added to a node that is active in the hierarchy, otherwise at
//              the node's first activation (inside a template or a Scene::AwakeBatch, once
//              the whole batch has been built);
//   OnEnable   each time it becomes enabled and active in the hierarchy (right after Awake);
//   Start      once, in the start step of the first frame in which it is enabled and active;
//   Update     every frame after Start while enabled and active;
//   OnDisable  each time it stops being enabled and active (also before OnDestroy);
//   OnDestroy  when it goes, at the end of the frame its destruction was requested in.
// Exceptions escaping any of these are one console error line; the frame goes on.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return awake; }
    bool HasStarted() const { return started; }

    // Starts a routine owned by this behaviour: it runs at once up to its first wait and is
    // stopped when the behaviour's node is deactivated or destroyed. On a node that is not
    // active in the hierarchy nothing starts: one console error line and an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    Behaviour();
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;
    bool enabled = true;
    bool awake = false;
    bool started = false;
    bool enabledInEffect = false;
    bool gone = false;
};

}  // namespace Engine
