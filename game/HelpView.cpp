#include "game/HelpView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Platform.h"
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

std::string HelpView::TextFor(const GameInfo& help, Engine::PlatformInput hands) {
    if (!hands.touch || help.touchInfo.empty()) {
        return help.info;
    }
    if (hands.keyboard && !help.keysInfo.empty()) {
        return help.touchInfo + "\n\n" + help.keysInfo;
    }
    return help.touchInfo;
}

void HelpView::OnOpen() {
    if (info) {
        // Of touch on a touch device, of keys only where there is a keyboard.
        info->SetText(TextFor(gameInfo, Engine::Platform::Input()));
    }
}
