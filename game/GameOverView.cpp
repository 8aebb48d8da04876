/*
 * Shows the replay panel some time after the view opens. OnOpen starts PlayAnim, which waits and
 * then activates the panel; OnClose stops that wait and hides the panel, so closing early cannot
 * bring it up later and the next opening starts hidden again.
 */
#include "game/GameOverView.h"

#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "game/ReplayMsg.h"
#include "game/SoundEffects.h"
#include "views/ViewMgr.h"

void GameOverView::OnAwake() {
    if (replay) {
        // The equation is built again before this screen starts to close.
        replay->AddClickAction([] { SoundEffects::Play(SoundEffect::Button); });
        replay->AddClickAction([] {
            Signal<ReplayMsg>().Dispatch();
            Toolkit::UI::ViewMgr::Close<GameOverView>(false);
        });
    }
}

void GameOverView::OnOpen() {
    playAnim = StartRoutine(PlayAnim());
}

void GameOverView::OnClose() {
    playAnim.Stop();
    if (panel) {
        panel->SetActive(false);
    }
}

Engine::Routine GameOverView::PlayAnim() {
    co_await Engine::Seconds(animDelay);
    if (panel) {
        panel->SetActive(true);
        if (auto* animation = panel->GetComponent<Engine::Animation>()) {
            animation->Play();
        }
    }
}
