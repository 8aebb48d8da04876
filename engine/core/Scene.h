#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Fwd.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSystem.h"

namespace Engine {

namespace Detail {
class RoutineRunner;
}

// The scene: the tree of UI nodes, game time and the frame loop.
//
// Step(dt) runs one frame, in this order:
//   1. input       systems' Input(): the event system delivers queued pointer events;
//   2. start       Start() of every behaviour that has not started and is enabled and active
//                  (including behaviours made by those Start calls);
//   3. update      Update() of every started, enabled and active behaviour;
//   4. routines    routines whose NextFrame() or Seconds() wait is over;
//   5. animation   systems' Animate(dt): tweens and their completion callbacks;
//   6. end of frame routines waiting for EndOfFrame();
//   7. destruction nodes and components whose Destroy() was called (OnDisable, OnDestroy,
//                  then freed), repeated while those calls destroy more;
//   8. draw        systems' Draw(): the canvas builds the frame's draw list.
// Game time is advanced by dt before step 1; nothing reads a real clock. An exception escaping
// a hook, handler, routine or callback is one console error line, and the frame goes on.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- nodes ------------------------------------------------------------------------------
    // The most nodes a scene holds at once. The game's screens need a few thousand; a template
    // that multiplies itself (a cell of many matches of many nodes) would otherwise fill the
    // memory before anything could say so.
    static constexpr std::size_t MaxNodes = 100'000;

    // A new node, a root of the scene or the last child of `parent` (which must be a node of
    // this scene). std::length_error when the scene holds MaxNodes already.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    std::size_t NodeCount() const { return nodeCount; }
    std::size_t RootCount() const { return roots.size(); }
    Node& Root(std::size_t index) const;
    // Finds a node by its path from a root ("Canvas/Panel/Button").
    Node* Find(std::string_view path) const;

    // --- frame loop -------------------------------------------------------------------------
    // Runs one frame of `deltaTime` seconds (finite, not negative; else std::out_of_range).
    // Calling it from inside a frame is a std::logic_error.
    void Step(float deltaTime);
    // Game time in seconds since the scene was made (the sum of the steps so far).
    double Time() const;
    // The same in whole microseconds, the unit the frame loop counts in.
    std::int64_t TimeTicks() const { return nowTicks; }
    float DeltaTime() const { return deltaTime; }
    // Frames stepped so far; inside Step, the number of the frame being run (from 1).
    std::uint64_t FrameCount() const { return frame; }
    bool InFrame() const { return inFrame; }

    // A routine of the scene itself (stopped only by its handle or with the scene).
    RoutineHandle StartRoutine(Routine routine);
    std::size_t RunningRoutineCount() const;

    // --- canvas and camera ------------------------------------------------------------------
    // The reference size of the canvas: root nodes are laid out against the rectangle from
    // (0, 0) to this size. Default 1080 x 1920.
    Vec2 CanvasSize() const { return camera.CanvasSize(); }
    void SetCanvasSize(Vec2 size);
    // The output size in pixels; the camera fits the canvas into it.
    void SetScreenSize(Vec2 pixels);
    const Camera& GetCamera() const { return camera; }

    // --- systems ----------------------------------------------------------------------------
    // The scene's system of type T, made (as T(Scene&)) on first use.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    // Bumped whenever the set or order of drawable things may have changed: nodes made,
    // destroyed, moved or (de)activated, components added, removed, enabled or disabled.
    std::uint64_t StructureVersion() const { return structureVersion; }
    void MarkStructureChanged() { ++structureVersion; }

    // While a batch lives, components added to active nodes are not woken; when the outermost
    // batch ends they wake in the order they were added. Templates build under a batch so that
    // every Awake sees the whole tree with its settings.
    class AwakeBatch {
    public:
        explicit AwakeBatch(Scene& s);
        ~AwakeBatch();
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;

    private:
        Scene& scene;
    };

private:
    friend class Node;
    friend class Component;
    friend class Behaviour;
    friend class RectTransform;

    void ComponentAttached(Component& component);
    void WakeComponent(Component& component);
    void RefreshEnabled(Behaviour& behaviour);
    void NodeActivityChanged(Node& node, bool active);
    void RequestDestroy(Node& node);
    void RequestDestroy(Component& component);
    void RunStarts();
    void RunUpdates();
    void RunDestruction();
    void ForgetSubtree(Node& node);
    void ForgetGoneBehaviours();
    void Teardown(Node& node);
    Detail::RoutineRunner& Routines() const { return *routines; }
    SceneSystem& AddSystem(std::unique_ptr<SceneSystem> system);

    std::vector<std::unique_ptr<Node>> roots;
    std::size_t nodeCount = 0;  // every node alive, counted by Node itself
    std::vector<std::unique_ptr<SceneSystem>> systems;
    std::vector<Behaviour*> behaviours;
    std::vector<Behaviour*> pendingStart;
    std::vector<Behaviour*> pendingWake;
    std::vector<Node*> pendingDestroyNodes;
    std::vector<Component*> pendingDestroyComponents;
    std::unique_ptr<Detail::RoutineRunner> routines;
    Camera camera;
    std::int64_t nowTicks = 0;
    std::uint64_t frame = 0;
    std::uint64_t structureVersion = 1;
    float deltaTime = 0;
    int awakeBatchDepth = 0;
    bool inFrame = false;
    bool tearingDown = false;
    bool behavioursDirty = false;
};

template <class T>
T* Scene::FindSystem() const {
    for (const auto& system : systems) {
        if (auto* match = dynamic_cast<T*>(system.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T& Scene::System() {
    if (T* existing = FindSystem<T>()) {
        return *existing;
    }
    return static_cast<T&>(AddSystem(std::make_unique<T>(*this)));
}

}  // namespace Engine
