/*
 * Owns a tree of nodes and drives the behaviours on it through their life: Awake, OnEnable, Start,
 * Update, OnDisable and OnDestroy. Step() is the frame, and its order of stages is what the hooks
 * can rely on. The lists behaviours, pendingStart and pendingWake hold plain pointers into the
 * tree, so an object is first marked gone, then dropped from the lists, and only then freed.
 * Destroy requests are queued and carried out near the end of the frame, which keeps those
 * pointers valid while hooks run.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/ErrorReport.h"
#include "engine/core/RectTransform.h"
#include "engine/core/RoutineRunner.h"
#include "engine/log/Console.h"
#include "engine/log/Format.h"

namespace Engine {

namespace {

// The count is read again on every turn and no iterator is held, as a hook called by visit may add
// components to the same node.
template <class F>
void ForEachBehaviour(Node& node, F&& visit) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            visit(*behaviour);
        }
    }
}

// Visits a parent before its children. visit is passed on as an lvalue because it is called many
// times.
template <class F>
void ForEachNode(Node& node, F&& visit) {
    visit(node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        ForEachNode(node.Child(i), visit);
    }
}

// Let the exception hooks name the hook that failed.
template <class F>
void Call(const char* hook, Behaviour& behaviour, F&& action) {
    RunGuarded(hook, &behaviour.GetNode(), action);
}

}  // namespace

// The runner keeps references to nowTicks and frame, so it sees each advance made by Step()
// without being told.
Scene::Scene() : routines(std::make_unique<Detail::RoutineRunner>(nowTicks, frame)) {}

Scene::~Scene() {
    // Set first, so that hooks and dying routines can neither wake a behaviour nor start a new
    // scene routine.
    tearingDown = true;
    routines->StopAll();
    for (auto& root : roots) {
        Teardown(*root);
    }
    // The pointer lists are emptied before the roots free what they point to. The runner goes last
    // because Teardown() still calls it.
    behaviours.clear();
    pendingStart.clear();
    pendingWake.clear();
    roots.clear();
    systems.clear();
    routines.reset();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    if (parent && parent->scene != this) {
        throw std::invalid_argument("parent: belongs to another scene");
    }
    if (nodeCount >= MaxNodes) {
        throw std::length_error(
            Format("the scene holds {0} nodes, the most it may; no more are made", MaxNodes));
    }
    auto node = std::make_unique<Node>(Node::Key{}, *this, std::move(name), parent);
    // Moving the unique_ptr does not move the node, so this reference stays good after the list
    // takes ownership.
    Node& created = *node;
    (parent ? parent->children : roots).push_back(std::move(node));
    MarkStructureChanged();
    return created;
}

Node& Scene::Root(std::size_t index) const {
    if (index >= roots.size()) {
        throw std::out_of_range(
            Format("root index {0} out of range ({1} roots)", index, roots.size()));
    }
    return *roots[index];
}

// "/UI/Panel/Button" looks for a root named "UI" and hands "Panel/Button" to it. The first root of
// that name decides the result; later ones with the same name are not tried.
Node* Scene::Find(std::string_view path) const {
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots) {
        if (root->Name() == first) {
            return root->Find(rest);
        }
    }
    return nullptr;
}

double Scene::Time() const {
    return static_cast<double>(nowTicks) / Detail::kTicksPerSecond;
}

void Scene::SetCanvasSize(Vec2 size) {
    // Written as a negated condition so that NaN, which fails every comparison, is refused as
    // well.
    if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))) {
        throw std::out_of_range("size: the canvas needs a positive, finite size");
    }
    camera = Camera(size, camera.ScreenSize());
    for (auto& root : roots) {
        // Root transforms are laid out against the canvas, and Changed() passes the news down to
        // their descendants.
        root->Transform().Changed();
    }
    MarkStructureChanged();
}

void Scene::SetScreenSize(Vec2 pixels) {
    if (!(pixels.x > 0 && pixels.y > 0 && std::isfinite(pixels.x) && std::isfinite(pixels.y))) {
        throw std::out_of_range("pixels: the screen needs a positive, finite size");
    }
    // Layout reads the canvas size and not the screen size, so no transform has to be marked here.
    camera = Camera(camera.CanvasSize(), pixels);
}

SceneSystem& Scene::AddSystem(std::unique_ptr<SceneSystem> system) {
    // Systems run in the order of adding at each stage of Step(). The returned reference survives
    // growth of the list, which holds pointers.
    systems.push_back(std::move(system));
    return *systems.back();
}

RoutineHandle Scene::StartRoutine(Routine routine) {
    if (tearingDown) {
        return {};
    }
    // With no owner, the routine is not ended by any behaviour's deactivation or destruction; it
    // runs until it finishes, is stopped by its handle or the scene goes.
    return routines->Start(std::move(routine), nullptr, nullptr);
}

std::size_t Scene::RunningRoutineCount() const {
    return routines->Count();
}

// --- life cycle ---------------------------------------------------------------------------

Scene::AwakeBatch::AwakeBatch(Scene& s) : scene(s) {
    ++scene.awakeBatchDepth;
}

Scene::AwakeBatch::~AwakeBatch() {
    // Batches nest, and only the outermost one wakes what was collected.
    if (--scene.awakeBatchDepth > 0) {
        return;
    }
    // Wake in the order of adding; a wake may add more components, which wake at once.
    std::vector<Behaviour*> batch;
    // Taking the list away first lets an Awake open a batch of its own without disturbing this
    // loop.
    batch.swap(scene.pendingWake);
    for (Behaviour* behaviour : batch) {
        // A tree given up while it was built (a faulty template) is destroyed, not woken.
        if (!behaviour->gone && !behaviour->awake && behaviour->GetNode().ActiveInHierarchy() &&
            !behaviour->GetNode().IsDestroyPending()) {
            scene.WakeComponent(*behaviour);
        }
    }
}

void Scene::ComponentAttached(Component& component) {
    MarkStructureChanged();
    // A behaviour on an inactive node is left asleep; NodeActivityChanged() wakes it when the node
    // is first activated.
    if (!component.isBehaviour || !component.node->ActiveInHierarchy()) {
        return;
    }
    if (awakeBatchDepth > 0) {
        pendingWake.push_back(static_cast<Behaviour*>(&component));
    } else {
        WakeComponent(component);
    }
}

void Scene::WakeComponent(Component& component) {
    // The cast is unchecked, so callers must pass a component whose isBehaviour is set.
    auto& behaviour = static_cast<Behaviour&>(component);
    if (behaviour.awake || behaviour.gone || tearingDown) {
        return;
    }
    // Marked and listed before the hook runs, so a nested call returns early and behaviours added
    // by this Awake come later in the update order.
    behaviour.awake = true;
    behaviours.push_back(&behaviour);
    pendingStart.push_back(&behaviour);
    Call("Awake", behaviour, [&] { behaviour.Awake(); });
    // Comes after Awake, so a behaviour that switched itself off there gets no OnEnable.
    RefreshEnabled(behaviour);
}

void Scene::RefreshEnabled(Behaviour& behaviour) {
    const bool wanted = behaviour.awake && behaviour.enabled && !behaviour.gone &&
                        behaviour.GetNode().ActiveInHierarchy();
    if (wanted == behaviour.enabledInEffect) {
        return;
    }
    // Stored before the hook is called: if the hook changes the state again, the nested call
    // compares against the new value and does not repeat this hook.
    behaviour.enabledInEffect = wanted;
    if (wanted) {
        Call("OnEnable", behaviour, [&] { behaviour.OnEnable(); });
    } else {
        Call("OnDisable", behaviour, [&] { behaviour.OnDisable(); });
    }
}

void Scene::NodeActivityChanged(Node& node, bool active) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        if (!component.isBehaviour) {
            continue;
        }
        auto& behaviour = static_cast<Behaviour&>(component);
        // The first activation goes through WakeComponent(), which refreshes the enabled state
        // itself.
        if (active && !behaviour.awake) {
            if (awakeBatchDepth > 0) {
                pendingWake.push_back(&behaviour);
            } else {
                WakeComponent(behaviour);
            }
            continue;
        }
        // OnDisable runs before the routines are stopped, so one it starts for this behaviour is
        // ended too.
        RefreshEnabled(behaviour);
        if (!active) {
            // A deactivated object's routines end with it, as the views rely on: a closed view
            // must not wake up later and show part of itself.
            routines->StopOwnedBy(&behaviour);
        }
    }
}

void Scene::RunStarts() {
    // Behaviours made by a Start in this loop start in this same step.
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Behaviour& behaviour = *pendingStart[i];
        if (behaviour.started || behaviour.gone || !behaviour.enabledInEffect) {
            continue;
        }
        // Set before the call, so Start is not tried again even if it fails.
        behaviour.started = true;
        Call("Start", behaviour, [&] { behaviour.Start(); });
    }
    // Behaviours that are disabled now stay listed and get their Start in the first step that
    // finds them enabled.
    std::erase_if(pendingStart, [](const Behaviour* b) { return b->started || b->gone; });
}

void Scene::RunUpdates() {
    // Behaviours woken by an Update are appended and reached by this loop, but they have not been
    // through RunStarts() and so wait for the next frame.
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour& behaviour = *behaviours[i];
        if (behaviour.started && behaviour.enabledInEffect && !behaviour.gone) {
            Call("Update", behaviour, [&] { behaviour.Update(); });
        }
    }
}

void Scene::RequestDestroy(Node& node) {
    // The object stays alive until RunDestruction(). Queue each one once: a second entry would be
    // used after the first had freed it.
    pendingDestroyNodes.push_back(&node);
}

void Scene::RequestDestroy(Component& component) {
    pendingDestroyComponents.push_back(&component);
}

void Scene::Teardown(Node& node) {
    // Everything in the subtree is disabled before anything is told it is destroyed, so an
    // OnDestroy never meets a half-torn sibling that still thinks it is enabled.
    ForEachNode(node, [&](Node& n) {
        ForEachBehaviour(n, [&](Behaviour& b) {
            // gone makes RefreshEnabled() want the disabled state, which is what triggers
            // OnDisable for an enabled behaviour.
            b.gone = true;
            RefreshEnabled(b);
            routines->StopOwnedBy(&b);
        });
    });
    ForEachNode(node, [&](Node& n) {
        ForEachBehaviour(n, [&](Behaviour& b) {
            // A behaviour that was never awake gets no OnDestroy, just as it got no Awake.
            if (b.awake) {
                Call("OnDestroy", b, [&] { b.OnDestroy(); });
            }
        });
    });
    behavioursDirty = true;
}

void Scene::ForgetSubtree(Node& node) {
    // Whatever the hooks above added to the subtree goes with it too, hooks or not.
    ForEachNode(node, [&](Node& n) {
        ForEachBehaviour(n, [&](Behaviour& b) {
            // Those already gone were handled by Teardown(). Late additions are only marked and
            // their routines stopped; they get no OnDestroy.
            if (!b.gone) {
                b.gone = true;
                routines->StopOwnedBy(&b);
            }
        });
    });
    behavioursDirty = true;
    ForgetGoneBehaviours();
}

void Scene::ForgetGoneBehaviours() {
    if (!behavioursDirty) {
        return;
    }
    const auto gone = [](const Behaviour* b) { return b->gone; };
    // Must run before the objects are freed, since the test reads each behaviour.
    std::erase_if(behaviours, gone);
    std::erase_if(pendingStart, gone);
    std::erase_if(pendingWake, gone);
    behavioursDirty = false;
}

void Scene::RunDestruction() {
    std::vector<Node*> nodes;
    std::vector<Component*> components;
    // OnDestroy may destroy more; keep going until nothing is pending (bounded, in case two
    // objects keep destroying each other's replacements).
    for (int round = 0; round < 64; ++round) {
        if (pendingDestroyNodes.empty() && pendingDestroyComponents.empty()) {
            return;
        }
        // Requests made by hooks during this round land in the now empty member lists and are
        // handled in the next round.
        nodes.swap(pendingDestroyNodes);
        components.swap(pendingDestroyComponents);
        // Only the topmost of the pending nodes are torn down; the others go with them. Decided
        // before anything is freed, as freeing invalidates the rest.
        std::erase_if(components, [](Component* c) { return c->GetNode().IsDestroyPending(); });
        // If a node and its child are both pending, only the parent stays here, and the child is
        // freed along with it.
        std::erase_if(nodes, [](Node* n) { return n->parent && n->parent->IsDestroyPending(); });

        for (Component* component : components) {
            Node& owner = component->GetNode();
            if (component->isBehaviour) {
                auto& behaviour = static_cast<Behaviour&>(*component);
                behaviour.gone = true;
                RefreshEnabled(behaviour);
                routines->StopOwnedBy(&behaviour);
                if (behaviour.awake) {
                    Call("OnDestroy", behaviour, [&] { behaviour.OnDestroy(); });
                }
                behavioursDirty = true;
            }
            ForgetGoneBehaviours();
            // Searched for after the hook, which may have added components and moved the positions
            // in the list.
            auto it = std::find_if(owner.components.begin(), owner.components.end(),
                                   [&](const auto& c) { return c.get() == component; });
            if (it != owner.components.end()) {
                // Taken out of the list before it is destroyed, so its destructor does not run
                // while the owner still lists it.
                std::unique_ptr<Component> doomed = std::move(*it);
                owner.components.erase(it);
                doomed.reset();
            }
            MarkStructureChanged();
        }
        for (Node* node : nodes) {
            Teardown(*node);
            ForgetSubtree(*node);
            auto& siblings = node->SiblingList();
            auto it = std::find_if(siblings.begin(), siblings.end(),
                                   [&](const auto& n) { return n.get() == node; });
            if (it != siblings.end()) {
                std::unique_ptr<Node> doomed = std::move(*it);
                siblings.erase(it);
                doomed.reset();
            }
            MarkStructureChanged();
        }
        // The next swap puts these vectors back as the pending lists; left filled, they would
        // bring back pointers to freed objects.
        nodes.clear();
        components.clear();
    }
    Console::Error("destruction did not settle: objects kept destroying others; the rest waits");
}

void Scene::Step(float dt) {
    if (inFrame) {
        throw std::logic_error("Scene::Step called from inside a frame");
    }
    // Checked before anything changes, so a refused step leaves the clock and the frame number as
    // they were.
    if (!std::isfinite(dt) || dt < 0) {
        throw std::out_of_range("deltaTime: must be finite and not negative");
    }
    struct FrameGuard {
        bool& flag;
        // Clears the flag on every way out, including an exception, or later steps would be
        // refused.
        ~FrameGuard() { flag = false; }
    } guard{inFrame};
    inFrame = true;

    // Advanced before the routine step, where a NextFrame wait is due once its recorded frame is
    // below this one: a wait begun in frame 5 resumes in frame 6.
    ++frame;
    deltaTime = dt;
    // Each step is rounded to whole microseconds: a dt of 1/60 adds 16667, so 60 such steps make
    // 1.00002 s. deltaTime keeps the unrounded value.
    nowTicks += Detail::SecondsToTicks(dt);

    for (std::size_t i = 0; i < systems.size(); ++i) {
        RunGuarded("input", nullptr, [&] { systems[i]->Input(); });
    }
    // Starts come before updates, so a behaviour gets its first Update in the same frame as its
    // Start.
    RunStarts();
    RunUpdates();
    routines->ResumeTimed();
    for (std::size_t i = 0; i < systems.size(); ++i) {
        RunGuarded("animation", nullptr, [&] { systems[i]->Animate(dt); });
    }
    // Runs after animation, so routines waiting for the end of the frame see the animated state.
    routines->ResumeEndOfFrame();
    // No loop over the behaviours is under way here, so entries can be removed, and what is
    // destroyed is gone before drawing.
    RunDestruction();
    for (std::size_t i = 0; i < systems.size(); ++i) {
        RunGuarded("draw", nullptr, [&] { systems[i]->Draw(); });
    }
}

}  // namespace Engine
