/*
 * Runs tweens from creation to removal. The builder functions fill a shared record and add it to
 * the scene's tween system, which on each animation step drives the listed records with the time
 * elapsed since they were added. A handle shares its record with the system, so stopping a tween
 * mostly means setting a flag that the next pass reads. Stopped records leave the list only at the
 * end of a pass, which lets callbacks start or kill tweens while the list is being walked. A
 * sequence is a record that drives its steps itself, and they are then skipped in the list.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/ErrorReport.h"
#include "engine/core/RectTransform.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"

namespace Engine {

namespace Detail {

namespace {

// Delays and sequences have no target of their own, so they count as alive. A sequence finds a
// lost target when it drives the step that needs it.
bool TargetAlive(const TweenData& tween) {
    if (tween.property == TweenProperty::Delay || tween.property == TweenProperty::Sequence) {
        return true;
    }
    const Component* target = tween.target.Get();
    // A target whose destruction is pending is as good as gone: nothing may call back for it.
    return target && !target->GetNode().IsDestroyPending();
}

// Reads the start value. The unchecked casts here and in Apply hold because each builder pairs its
// property with the matching component type; a new property needs a case in both functions. Drive
// has already checked that the target is there.
void Capture(TweenData& t) {
    Component* target = t.target.Get();
    switch (t.property) {
        case TweenProperty::Position:
            t.fromVector = static_cast<RectTransform*>(target)->Position();
            break;
        case TweenProperty::LocalPosition:
            t.fromVector = static_cast<RectTransform*>(target)->LocalPosition();
            break;
        case TweenProperty::Rotation:
            t.fromRotation = static_cast<RectTransform*>(target)->LocalRotation();
            break;
        case TweenProperty::Scale:
            t.fromVector = static_cast<RectTransform*>(target)->LocalScale();
            break;
        case TweenProperty::GroupOpacity:
            t.fromValue = static_cast<OpacityGroup*>(target)->Opacity();
            break;
        case TweenProperty::GraphicAlpha:
            t.fromValue = static_cast<Graphic*>(target)->Alpha();
            break;
        case TweenProperty::Custom:
            // Without a getter the value starts from 0.
            t.fromValue = t.get ? t.get() : 0;
            break;
        case TweenProperty::Delay:
        case TweenProperty::Sequence:
            break;
    }
}

// Writes the value at eased progress e. A fade from 1 to 0 at e = 0.75 writes 1 + (0 - 1) * 0.75 =
// 0.25.
void Apply(TweenData& t, float e) {
    Component* target = t.target.Get();
    switch (t.property) {
        case TweenProperty::Position:
            static_cast<RectTransform*>(target)->SetPosition(
                Vec3::Lerp(t.fromVector, t.toVector, e));
            break;
        case TweenProperty::LocalPosition:
            static_cast<RectTransform*>(target)->SetLocalPosition(
                Vec3::Lerp(t.fromVector, t.toVector, e));
            break;
        case TweenProperty::Rotation:
            // At the end the target rotation is set as given, so no rounding from the
            // interpolation remains.
            static_cast<RectTransform*>(target)->SetLocalRotation(
                e >= 1 ? t.toRotation : Quat::Slerp(t.fromRotation, t.toRotation, e));
            break;
        case TweenProperty::Scale:
            static_cast<RectTransform*>(target)->SetLocalScale(
                Vec3::Lerp(t.fromVector, t.toVector, e));
            break;
        case TweenProperty::GroupOpacity:
            static_cast<OpacityGroup*>(target)->SetOpacity(t.fromValue +
                                                           (t.toValue - t.fromValue) * e);
            break;
        case TweenProperty::GraphicAlpha:
            static_cast<Graphic*>(target)->SetAlpha(t.fromValue + (t.toValue - t.fromValue) * e);
            break;
        case TweenProperty::Custom:
            if (t.set) {
                t.set(t.fromValue + (t.toValue - t.fromValue) * e);
            }
            break;
        case TweenProperty::Delay:
        case TweenProperty::Sequence:
            break;
    }
}

const Node* Where(const TweenData& t) {
    const Component* target = t.target.Get();
    return target ? &target->GetNode() : nullptr;
}

}  // namespace

TweenSystem::TweenSystem(Scene& scene) : SceneSystem(scene) {
    running.reserve(32);
}

// Handles can outlive the system. Marking the records killed makes a later Tween::Kill return
// before it uses the record's scene pointer.
TweenSystem::~TweenSystem() {
    for (auto& tween : running) {
        tween->killed = true;
    }
}

// Time counts from here, but the start value is read only at the first step. A tween added at tick
// 1000 and first driven at tick 1016 begins with 16 ticks already elapsed.
void TweenSystem::Add(const std::shared_ptr<TweenData>& tween) {
    tween->startTick = GetScene().TimeTicks();
    running.push_back(tween);
}

// Moves one tween to the given elapsed time and returns true when it needs no more driving. That
// covers both reaching the end and being killed, so callers must test killed before they call
// Finish.
bool TweenSystem::Drive(TweenData& t, std::int64_t elapsed) {
    if (t.killed) {
        return true;
    }
    if (!TargetAlive(t)) {
        t.killed = true;
        return true;
    }
    try {
        if (!t.started) {
            // A step of a sequence gets here only when its turn comes, so it starts from the value
            // the steps before it left behind.
            t.started = true;
            Capture(t);
        }
        if (t.property == TweenProperty::Sequence) {
            // Several steps can end in one pass, and time left over carries into the next step.
            // With steps of 100 and 50 ticks and 120 elapsed, the first ends, stepOffset becomes
            // 100, and the second is driven with 20, a progress of 0.4.
            while (t.currentStep < t.steps.size()) {
                TweenData& step = *t.steps[t.currentStep];
                const bool done = Drive(step, elapsed - t.stepOffset);
                if (step.killed) {
                    t.killed = true;  // a step lost its target: the sequence goes with it
                    return true;
                }
                if (!done) {
                    return false;
                }
                // Both counters advance before Finish runs the step's callback. If that callback
                // completes the whole sequence, driving resumes at the next step instead of
                // repeating this one.
                t.stepOffset += step.durationTicks;
                ++t.currentStep;
                Finish(step);
                if (t.killed) {
                    return true;  // the step's callback killed the sequence
                }
            }
            return true;
        }
        // A duration of zero gives progress 1 at once, which also avoids dividing by zero. Late
        // frames are clamped to 1, so the end value is not overshot.
        const float progress =
            t.durationTicks > 0
                ? static_cast<float>(std::clamp(
                      static_cast<double>(elapsed) / static_cast<double>(t.durationTicks), 0.0,
                      1.0))
                : 1.0f;
        Apply(t, Evaluate(t.ease, progress));
    } catch (...) {
        // An error from a getter or setter ends this tween alone, or the sequence it is a step of;
        // the loop in Animate goes on with the others.
        ReportCurrentException("tween", Where(t));
        t.killed = true;
        return true;
    }
    return elapsed >= t.durationTicks;
}

// Sets the flag before the callback runs, so a handle used inside the callback already reports the
// tween as complete and killing it does nothing.
void TweenSystem::Finish(TweenData& t) {
    t.finished = true;
    dirty = true;
    if (t.onComplete) {
        // Moved out first: the callback may start or kill tweens, this one included.
        auto callback = std::move(t.onComplete);
        t.onComplete = nullptr;
        RunGuarded("tween callback", Where(t), callback);
    }
}

void TweenSystem::Animate(float) {
    const std::int64_t now = GetScene().TimeTicks();
    // Tweens started by callbacks in this step take their first step in the next one.
    const std::size_t count = running.size();
    // Walks by index because a callback may add to the list and make it reallocate. The reference
    // below is to the shared record, not to the list's element, so it stays valid.
    for (std::size_t i = 0; i < count; ++i) {
        TweenData& tween = *running[i];
        if (tween.finished || tween.killed || tween.nested) {
            continue;
        }
        const bool done = Drive(tween, now - tween.startTick);
        if (tween.killed) {
            dirty = true;
            continue;
        }
        if (done) {
            Finish(tween);
        }
    }
    if (dirty) {
        // Steps taken over by a sequence are dropped here too; the sequence's own list of steps
        // keeps them alive.
        std::erase_if(running, [](const auto& t) { return t->finished || t->killed || t->nested; });
        dirty = false;
    }
}

void TweenSystem::Complete(TweenData& tween) {
    if (tween.finished || tween.killed) {
        return;
    }
    // An elapsed time this large clamps progress to 1, and takes a sequence through all its
    // remaining steps, running each one's callback on the way.
    Drive(tween, std::numeric_limits<std::int64_t>::max() / 4);
    if (!tween.killed) {
        Finish(tween);
    }
}

// Only marks the matches. Erasing here would shift the indexes under Animate when a callback does
// the killing. Nested steps are passed over, so a sequence counts as one however many steps match.
std::size_t TweenSystem::KillWhere(const std::function<bool(const TweenData&)>& matches) {
    std::size_t killed = 0;
    for (auto& tween : running) {
        if (!tween->finished && !tween->killed && !tween->nested && matches(*tween)) {
            tween->killed = true;
            dirty = true;
            ++killed;
        }
    }
    return killed;
}

// Filters by the flags because stopped records can stay in the list for a while.
std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(running.begin(), running.end(),
                      [](const auto& t) { return !t->finished && !t->killed && !t->nested; }));
}

bool TweenSystem::Any(const std::function<bool(const TweenData&)>& matches) const {
    return std::any_of(running.begin(), running.end(), [&](const auto& t) {
        return !t->finished && !t->killed && !t->nested && matches(*t);
    });
}

}  // namespace Detail

using Detail::TweenData;
using Detail::TweenProperty;
using Detail::TweenSystem;

namespace {

TweenSystem& SystemOf(Scene& scene) {
    return scene.System<TweenSystem>();
}

std::shared_ptr<TweenData> Make(Component& target, TweenProperty property, float duration) {
    auto data = std::make_shared<TweenData>();
    data->property = property;
    data->scene = &target.GetScene();
    data->target = Ref<Component>(&target);
    // Kept as an address for Targets to compare with, and not followed there.
    data->targetNode = &target.GetNode();
    data->durationTicks = Detail::SecondsToTicks(duration);
    return data;
}

// Callers pass either a node or a component and null for the other. The null tests matter: a delay
// has no target, so without them a search by node would match every delay. Steps are searched
// recursively, sequences within sequences included.
bool Targets(const TweenData& t, const Node* node, const Component* component) {
    if ((node && t.targetNode == node) || (component && t.target.Get() == component)) {
        return true;
    }
    return std::any_of(t.steps.begin(), t.steps.end(),
                       [&](const auto& s) { return Targets(*s, node, component); });
}

}  // namespace

// The curve is read at every step, so a change in mid-run shows from the next one. On a sequence
// it has no effect, since Drive returns before it evaluates a curve; set it on the steps instead.
Tween& Tween::SetEase(Ease ease) {
    if (data) {
        data->ease = ease;
    }
    return *this;
}

// There is one slot, so a second call before the end replaces the first callback.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (data) {
        data->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!data || data->finished || data->killed) {
        return;
    }
    // A step of a sequence can't be completed alone: it is only marked killed, even when
    // completion is asked for, and the sequence is killed when it reaches that step.
    if (complete && !data->nested) {
        SystemOf(*data->scene).Complete(*data);
        return;
    }
    data->killed = true;
}

bool Tween::IsActive() const {
    return data && !data->finished && !data->killed;
}

bool Tween::IsComplete() const {
    return data && data->finished;
}

float Tween::Duration() const {
    return data ? static_cast<float>(static_cast<double>(data->durationTicks) /
                                     Detail::kTicksPerSecond)
                : 0.0f;
}

// Like the other builders, this only registers the tween. Nothing is read or written until the
// next animation step, so calls chained on the returned handle still apply from the start.
Tween Tweens::Move(RectTransform& rect, const Vec3& worldTarget, float duration) {
    auto data = Make(rect, TweenProperty::Position, duration);
    data->toVector = worldTarget;
    SystemOf(rect.GetScene()).Add(data);
    return Tween(data);
}

Tween Tweens::MoveLocal(RectTransform& rect, const Vec3& localTarget, float duration) {
    auto data = Make(rect, TweenProperty::LocalPosition, duration);
    data->toVector = localTarget;
    SystemOf(rect.GetScene()).Add(data);
    return Tween(data);
}

Tween Tweens::Rotate(RectTransform& rect, const Quat& localTarget, float duration) {
    auto data = Make(rect, TweenProperty::Rotation, duration);
    data->toRotation = localTarget;
    SystemOf(rect.GetScene()).Add(data);
    return Tween(data);
}

Tween Tweens::Scale(RectTransform& rect, const Vec3& target, float duration) {
    auto data = Make(rect, TweenProperty::Scale, duration);
    data->toVector = target;
    SystemOf(rect.GetScene()).Add(data);
    return Tween(data);
}

Tween Tweens::Scale(RectTransform& rect, float uniformTarget, float duration) {
    return Scale(rect, Vec3{uniformTarget, uniformTarget, uniformTarget}, duration);
}

Tween Tweens::Fade(OpacityGroup& group, float targetOpacity, float duration) {
    auto data = Make(group, TweenProperty::GroupOpacity, duration);
    data->toValue = targetOpacity;
    SystemOf(group.GetScene()).Add(data);
    return Tween(data);
}

Tween Tweens::Fade(Graphic& graphic, float targetAlpha, float duration) {
    auto data = Make(graphic, TweenProperty::GraphicAlpha, duration);
    data->toValue = targetAlpha;
    SystemOf(graphic.GetScene()).Add(data);
    return Tween(data);
}

// The target gives only the lifetime and what Kill matches; the value passes through the two
// functions. If get returns 2 and the end is 10, eased progress 0.25 sets 2 + 8 * 0.25 = 4.
Tween Tweens::To(Component& target, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration) {
    auto data = Make(target, TweenProperty::Custom, duration);
    data->get = std::move(get);
    data->set = std::move(set);
    data->toValue = to;
    SystemOf(target.GetScene()).Add(data);
    return Tween(data);
}

// With no target, a delay on its own is not matched by a kill for a node or component, but KillAll
// does stop it.
Tween Tweens::Delay(Scene& scene, float duration) {
    auto data = std::make_shared<TweenData>();
    data->property = TweenProperty::Delay;
    data->scene = &scene;
    data->durationTicks = Detail::SecondsToTicks(duration);
    SystemOf(scene).Add(data);
    return Tween(data);
}

Tween Tweens::Sequence(const std::vector<Tween>& steps) {
    auto data = std::make_shared<TweenData>();
    data->property = TweenProperty::Sequence;
    for (const Tween& step : steps) {
        // The same tween given twice is rejected here too, because its first occurrence has
        // already marked it nested.
        if (!step.data || step.data->nested || step.data->finished || step.data->killed) {
            throw std::invalid_argument("steps: a sequence needs fresh, running tweens");
        }
        if (data->scene && data->scene != step.data->scene) {
            throw std::invalid_argument("steps: all steps must belong to one scene");
        }
        data->scene = step.data->scene;
        // The step now runs only as part of the sequence, from its own beginning.
        step.data->nested = true;
        step.data->started = false;
        // Driving the sequence uses the steps' own durations. This sum serves Duration() and an
        // outer sequence, which adds it to its offset when this one ends.
        data->durationTicks += step.data->durationTicks;
        data->steps.push_back(step.data);
    }
    // The scene is taken from the steps, so it is still null only when the list was empty.
    if (!data->scene) {
        throw std::invalid_argument("steps: a sequence needs at least one step");
    }
    SystemOf(*data->scene).Add(data);
    return Tween(data);
}

// Looks the system up with FindSystem and answers 0 when there is none, as the other queries and
// kills below do.
std::size_t Tweens::Kill(const Node& target) {
    auto* system = target.GetScene().FindSystem<TweenSystem>();
    return system
               ? system->KillWhere([&](const TweenData& t) { return Targets(t, &target, nullptr); })
               : 0;
}

std::size_t Tweens::Kill(const Component& target) {
    auto* system = target.GetScene().FindSystem<TweenSystem>();
    return system
               ? system->KillWhere([&](const TweenData& t) { return Targets(t, nullptr, &target); })
               : 0;
}

std::size_t Tweens::KillAll(Scene& scene) {
    auto* system = scene.FindSystem<TweenSystem>();
    return system ? system->KillWhere([](const TweenData&) { return true; }) : 0;
}

// Also true for a sequence whose step for this node is still waiting or already over, since
// finished steps stay in its list.
bool Tweens::IsTweening(const Node& target) {
    auto* system = target.GetScene().FindSystem<TweenSystem>();
    return system && system->Any([&](const TweenData& t) { return Targets(t, &target, nullptr); });
}

std::size_t Tweens::ActiveCount(Scene& scene) {
    auto* system = scene.FindSystem<TweenSystem>();
    return system ? system->ActiveCount() : 0;
}

}  // namespace Engine
