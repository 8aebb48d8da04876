#include "play/SelectView.h"

#include <memory>

#include "engine/core/RectTransform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/SoundEffects.h"
#include "play/RowLayout.h"
#include "views/ViewMgr.h"

void SelectView::OnOpen() {
    const std::shared_ptr<SelectData> data = Data();
    if (!data || !panel || !template_) {
        return;
    }
    for (const SelectItem& item : data->items) {
        Engine::Node& option = Engine::Resources::Clone(*template_, panel);
        option.SetActive(true);
        if (matchTemplate) {
            Engine::Node& match = Engine::Resources::Clone(*matchTemplate, &option);
            match.SetActive(true);
            match.Transform().SetLocalPosition(item.localPos);
            match.Transform().SetLocalRotation(item.localRot);
        }
        if (auto* button = option.GetComponentInChildren<Engine::Button>()) {
            const std::int32_t code = item.code;
            button->AddClickAction([] { SoundEffects::Play(SoundEffect::Button); });
            button->AddClickAction([data, code] {
                if (data->onSelect) {
                    data->onSelect(code);
                }
                Toolkit::UI::ViewMgr::Close<SelectView>(false);
            });
        }
    }
    if (auto* layout = panel->GetComponent<RowLayout>()) {
        layout->Arrange();
    }
}

void SelectView::OnClose() {
    if (!panel) {
        return;
    }
    for (std::size_t i = panel->ChildCount(); i-- > 0;) {
        panel->Child(i).Destroy();
    }
}
