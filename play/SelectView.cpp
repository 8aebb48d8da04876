#include "play/SelectView.h"

#include <memory>
#include <string_view>

#include "engine/core/RectTransform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/SoundEffects.h"
#include "play/RowLayout.h"
#include "views/ViewMgr.h"

namespace {

// Where an option draws its cell, and where it names the character: its children of these
// names when it has them, else the option itself and no name.
Engine::Node& CellOf(Engine::Node& option) {
    for (std::size_t i = 0; i < option.ChildCount(); ++i) {
        if (option.Child(i).Name() == "Cell") {
            return option.Child(i);
        }
    }
    return option;
}

Engine::Text* LabelOf(Engine::Node& option) {
    for (std::size_t i = 0; i < option.ChildCount(); ++i) {
        if (option.Child(i).Name() == "Label") {
            return option.Child(i).GetComponent<Engine::Text>();
        }
    }
    return nullptr;
}

Engine::Node* ChildNamed(Engine::Node& option, std::string_view name) {
    for (std::size_t i = 0; i < option.ChildCount(); ++i) {
        if (option.Child(i).Name() == name) {
            return &option.Child(i);
        }
    }
    return nullptr;
}

// The card of a taken place: its "Taken" note instead of the cell and its character.
void ShowTaken(Engine::Node& option) {
    Engine::Node* note = ChildNamed(option, "Taken");
    if (!note) {
        if (Engine::Text* label = LabelOf(option)) {
            label->SetRichText(false);
            label->SetText("taken");
        }
        return;
    }
    note->SetActive(true);
    for (const char* hidden : {"Cell", "Label"}) {
        if (Engine::Node* part = ChildNamed(option, hidden)) {
            part->SetActive(false);
        }
    }
}

Engine::Node& PlaceMatch(const Engine::Node& from, Engine::Node& cell, const SelectItem& item,
                         const char* name) {
    Engine::Node& match = Engine::Resources::Clone(from, &cell);
    match.SetName(name);
    // The template may be kept hidden, so the copy is switched on explicitly.
    match.SetActive(true);
    match.Transform().SetLocalPosition(item.localPos);
    match.Transform().SetLocalRotation(item.localRot);
    return match;
}

}  // namespace

void SelectView::OnOpen() {
    const std::shared_ptr<SelectData> data = Data();
    if (!data || !panel || !template_) {
        return;
    }
    for (const SelectItem& item : data->items) {
        Engine::Node& option = Engine::Resources::Clone(*template_, panel);
        option.SetActive(true);
        // A taken place is no change: the match would go back. The card says so, rather than
        // drawing a cell that choosing it cannot make.
        if (item.taken) {
            ShowTaken(option);
        } else {
            // The whole cell as it would stand: its matches, then the candidate, marked.
            Engine::Node& cell = CellOf(option);
            if (matchTemplate) {
                for (const SelectItem& standing : data->standing) {
                    PlaceMatch(*matchTemplate, cell, standing, "Standing");
                }
                PlaceMatch(candidateTemplate ? *candidateTemplate : *matchTemplate, cell, item,
                           "Candidate");
            }
            if (Engine::Text* label = LabelOf(option)) {
                label->SetRichText(false);
                label->SetText(item.reads.empty() ? "?" : item.reads);
            }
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
    // Counts down so that the indices still to visit stay valid even if a destroyed child leaves
    // the list at once.
    for (std::size_t i = panel->ChildCount(); i-- > 0;) {
        panel->Child(i).Destroy();
    }
}
