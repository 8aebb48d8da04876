#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Fwd.h"

namespace Engine {

namespace Detail {
struct TweenData;
}

// A handle to a running (or finished) tween. Tweens run on the scene's game time in the
// frame's animation step; a tween's value starts from what its target has when the tween
// takes its first step. Copies refer to the same tween; an empty or finished handle does
// nothing. Built by the Tweens functions:
//     Tweens::Move(rect, target, 0.2f).SetEase(Ease::Linear).OnComplete([] { ... });
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Runs once when the tween reaches its end; not when it is killed or its target goes.
    Tween& OnComplete(std::function<void()> callback);
    // Stops the tween where it is. With `complete` it first jumps to its end value and runs
    // its completion callback.
    void Kill(bool complete = false);
    // Neither finished nor killed.
    bool IsActive() const;
    bool IsComplete() const;
    float Duration() const;

private:
    friend class Tweens;
    explicit Tween(std::shared_ptr<Detail::TweenData> d) : data(std::move(d)) {}
    std::shared_ptr<Detail::TweenData> data;
};

// Entry points of the tweening library. Durations are seconds of game time (negative counts
// as zero: the tween ends at its first step).
class Tweens {
public:
    // Moves the world position of `rect` to `worldTarget`.
    static Tween Move(RectTransform& rect, const Vec3& worldTarget, float duration);
    static Tween MoveLocal(RectTransform& rect, const Vec3& localTarget, float duration);
    // Turns the local rotation (shortest way).
    static Tween Rotate(RectTransform& rect, const Quat& localTarget, float duration);
    static Tween Scale(RectTransform& rect, const Vec3& target, float duration);
    static Tween Scale(RectTransform& rect, float uniformTarget, float duration);
    static Tween Fade(OpacityGroup& group, float targetOpacity, float duration);
    static Tween Fade(Graphic& graphic, float targetAlpha, float duration);
    // Any float: `get` is read when the tween starts, `set` written every step. The tween
    // belongs to `target` (killed with it, and when it goes).
    static Tween To(Component& target, std::function<float()> get, std::function<void(float)> set,
                    float to, float duration);
    // A pause, as a step of a sequence.
    static Tween Delay(Scene& scene, float duration);
    // Plays `steps` one after another (each then no longer runs on its own). Killing the
    // sequence kills its steps; each step's own completion callback runs as it ends.
    static Tween Sequence(const std::vector<Tween>& steps);
    static Tween Sequence(std::initializer_list<Tween> steps) {
        return Sequence(std::vector<Tween>(steps));
    }

    // Kills, without completing, every tween whose target is `target` (or a component of the
    // node), and every sequence with such a step. Returns how many tweens were killed.
    static std::size_t Kill(const Node& target);
    static std::size_t Kill(const Component& target);
    static std::size_t KillAll(Scene& scene);
    static bool IsTweening(const Node& target);
    static std::size_t ActiveCount(Scene& scene);
};

}  // namespace Engine
