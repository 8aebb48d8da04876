/*
 * Describes one tween and the per-scene system that advances a list of them. A single struct
 * serves every kind of tween: `property` says which kind it is, and start and end fields for a
 * vector, a rotation and a plain float lie side by side. The system shares ownership of its
 * tweens, so one can outlive its place in the list wherever another pointer to it is kept.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

namespace Engine {

namespace Detail {

enum class TweenProperty : std::uint8_t {
    Position,
    LocalPosition,
    Rotation,
    Scale,
    GroupOpacity,
    GraphicAlpha,
    Custom,
    Delay,
    Sequence,
};

struct TweenData {
    TweenProperty property = TweenProperty::Delay;
    Scene* scene = nullptr;  // valid while the tween is neither finished nor killed
    Ref<Component> target;
    const Node* targetNode = nullptr;
    Vec3 fromVector;
    Vec3 toVector;
    Quat fromRotation;
    Quat toRotation;
    float fromValue = 0;
    float toValue = 0;
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<void()> onComplete;
    // Owned by shared pointer too, so a tween reachable from its own steps would keep itself alive
    // for good.
    std::vector<std::shared_ptr<TweenData>> steps;
    // Whole ticks add and compare exactly, where a running sum of float frame times would gather
    // rounding error.
    std::int64_t startTick = 0;
    std::int64_t durationTicks = 0;
    std::int64_t stepOffset = 0;
    std::size_t currentStep = 0;
    Ease ease = kDefaultEase;
    bool started = false;
    bool finished = false;
    bool killed = false;
    bool nested = false;
};

// The scene's running tweens, advanced in the frame's animation step.
class TweenSystem final : public SceneSystem {
public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;

    void Add(const std::shared_ptr<TweenData>& tween);
    void Animate(float deltaTime) override;
    // Runs a tween to its end now (values and callbacks), as Kill(true) asks.
    void Complete(TweenData& tween);
    std::size_t KillWhere(const std::function<bool(const TweenData&)>& matches);
    std::size_t ActiveCount() const;
    bool Any(const std::function<bool(const TweenData&)>& matches) const;

private:
    bool Drive(TweenData& tween, std::int64_t elapsed);
    void Finish(TweenData& tween);

    std::vector<std::shared_ptr<TweenData>> running;
    bool dirty = false;
};

}  // namespace Detail
}  // namespace Engine
