#include "game/SuccessView.h"

#include <memory>

#include "engine/ui/Button.h"
#include "game/SoundEffects.h"
#include "views/ViewMgr.h"

void SuccessView::OnAwake() {
    if (!button) {
        return;
    }
    button->AddClickAction([] { SoundEffects::Play(SoundEffect::Button); });
    button->AddClickAction([this] {
        // The next equation is built (and announced) before this screen starts to close.
        const std::shared_ptr<SuccessData> data = Data();
        if (data && data->onClick) {
            data->onClick();
        }
        Toolkit::UI::ViewMgr::Close<SuccessView>(false);
    });
}
