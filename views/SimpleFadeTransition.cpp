/*
 * Runs one fade at a time on an opacity group: Animate prepares the group, kills the previous
 * tween and starts another from the current opacity.
 */
#include "views/SimpleFadeTransition.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/tween/Ease.h"

namespace Toolkit::UI {

void SimpleFadeTransition::Setup() {
    // Later calls must leave the opacity alone, or a fade interrupting another would jump to 0.
    if (canvasGroup) {
        return;
    }
    Engine::OpacityGroup* group = GetComponent<Engine::OpacityGroup>();
    if (group == nullptr) {
        group = &GetNode().AddComponent<Engine::OpacityGroup>();
    }
    canvasGroup = group;
    group->SetOpacity(0);
}

void SimpleFadeTransition::Animate(bool open, std::function<void()> callWhenFinished) {
    Setup();
    tween.Kill();
    tween = Engine::Tweens::Fade(*canvasGroup, open ? 1.0f : 0.0f, fadeDuration)
                .SetEase(Engine::Ease::Linear);
    if (callWhenFinished) {
        tween.OnComplete(std::move(callWhenFinished));
    }
}

void SimpleFadeTransition::OnDestroy() {
    tween.Kill();
}

}  // namespace Toolkit::UI
