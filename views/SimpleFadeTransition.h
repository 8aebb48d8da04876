#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/resources/Fwd.h"
#include "engine/tween/Tween.h"
#include "engine/ui/OpacityGroup.h"
#include "views/ViewTransition.h"

namespace Toolkit::UI {

// Fades its object in and out through the object's group opacity (found or added at the first
// Animate, which sets it to 0 so that the first open fades in from nothing). Every fade is
// linear and lasts fadeDuration seconds (template setting "fadeDuration", 0.25 by default),
// starting from the opacity the previous fade reached. A new Animate stops the running fade
// without its completion; so does the destruction of the object.
class SimpleFadeTransition final : public ViewTransition {
public:
    static constexpr float kDefaultFadeDuration = 0.25f;

    void Animate(bool open, std::function<void()> callWhenFinished) override;

    float FadeDuration() const { return fadeDuration; }
    // The group being faded; nullptr before the first Animate.
    Engine::OpacityGroup* CanvasGroup() const { return canvasGroup.Get(); }
    // Whether a fade is running.
    bool IsFading() const { return tween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    friend void ReadSimpleFadeTransitionSettings(SimpleFadeTransition& transition,
                                                 const Engine::TemplateSettings& settings);
    void Setup();

    float fadeDuration = kDefaultFadeDuration;
    Engine::Ref<Engine::OpacityGroup> canvasGroup;
    Engine::Tween tween;
};

}  // namespace Toolkit::UI
