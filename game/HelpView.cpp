#include "game/HelpView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/SoundEffects.h"
#include "views/ViewMgr.h"

void HelpView::OnAwake() {
    if (close) {
        close->AddClickAction([] { SoundEffects::Play(SoundEffect::Button); });
        close->AddClickAction([] {
            using Toolkit::UI::ViewMgr;
            // Back, not a plain close: the end view that the help displaced comes back.
            if (ViewMgr::IsOpen<HelpView>()) {
                ViewMgr::Back(Toolkit::UI::NavigationState::None);
            }
        });
    }
}

void HelpView::OnOpen() {
    if (info) {
        info->SetText(gameInfo.info);
    }
}
