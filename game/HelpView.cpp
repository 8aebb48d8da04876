/*
 * Puts the help record's text into its label at every opening and closes the view from its button,
 * skipping whichever of the two is null.
 */
#include "game/HelpView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/SoundEffects.h"
#include "views/ViewMgr.h"

void HelpView::OnAwake() {
    if (close) {
        close->AddClickAction([] { SoundEffects::Play(SoundEffect::Button); });
        close->AddClickAction([] { Toolkit::UI::ViewMgr::Close<HelpView>(false); });
    }
}

void HelpView::OnOpen() {
    if (info) {
        info->SetText(gameInfo.info);
    }
}
