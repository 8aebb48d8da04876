/*
 * Fills a scrolling column with one clone of a hidden template row per level and turns a press or
 * the highlighted row into a call of the data's `onChoose`. The rows are made while the list
 * prepares to open and destroyed when it closes, so pointers from Row must not be kept past that.
 * Pointer and keys share `focus` and the row order, and both choose through Choose, which starts
 * the level before it closes the list.
 */
#include "play/LevelListView.h"

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/BackStack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/SoundEffects.h"
#include "play/ScrollArea.h"
#include "views/ViewMgr.h"

namespace {

// Looks at direct children only; the first of several with the same name wins.
Engine::Node* ChildNamed(Engine::Node& node, const char* name) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (node.Child(i).Name() == name) {
            return &node.Child(i);
        }
    }
    return nullptr;
}

// A row without this child, or whose child has no Text, is left as it is.
void SetLabel(Engine::Node& row, const char* name, const std::string& text) {
    if (Engine::Node* child = ChildNamed(row, name)) {
        if (auto* label = child->GetComponent<Engine::Text>()) {
            label->SetRichText(false);  // titles come from the level file
            label->SetText(text);
        }
    }
}

// Only exactly 1 takes the singular: 1 gives "1 move", 0 gives "0 moves".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

void LevelListView::OnAwake() {
    if (close) {
        close->AddClickAction([this] { Dismiss(); });
    }
    if (rowTemplate) {
        rowTemplate->SetActive(false);
        if (auto* image = rowTemplate->GetComponent<Engine::Image>()) {
            rowColor = image->GetColor();
        }
    }
}

void LevelListView::OnPrepareOpen() {
    // Read anew at each opening, so PaintFocus gives unfocused rows the template's present colour
    // even if it changed after OnAwake.
    if (rowTemplate) {
        if (auto* image = rowTemplate->GetComponent<Engine::Image>()) {
            rowColor = image->GetColor();
        }
    }
    // An index left from the last opening could lie past the end of a shorter list.
    focus.reset();
    BuildRows();
    // On the browser the back gesture closes the list, not the page.
    Engine::BackStack::Of(GetScene()).Hold(this);
}

void LevelListView::OnOpen() {
    if (scroll) {
        scroll->Refresh();
    }
}

void LevelListView::OnClose() {
    Engine::BackStack::Of(GetScene()).Release(this);
    ClearRows();
}

std::size_t LevelListView::RowCount() const {
    return rows.size();
}

Engine::Node* LevelListView::Row(std::size_t index) const {
    // The bounds check lets callers pass `current` even when it lies past the last level.
    return index < rows.size() ? rows[index] : nullptr;
}

void LevelListView::BuildRows() {
    ClearRows();
    const std::shared_ptr<LevelListData> data = Data();
    if (!data || !content || !rowTemplate) {
        return;
    }
    const float rowHeight = rowTemplate->Transform().Size().y;
    for (std::size_t i = 0; i < data->rows.size(); ++i) {
        const LevelListRow& level = data->rows[i];
        Engine::Node& row = Engine::Resources::Clone(*rowTemplate, content);
        row.SetName("Row");
        Engine::RectTransform& rect = row.Transform();
        // Stretched across the column and hung from its top edge: with a row height of 60, row 2
        // starts 120 below the top.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        SetLabel(row, "Number", std::to_string(i + 1));
        SetLabel(row, "Title", level.title);
        // A negative move count shows as 0, since the cast to an unsigned type would turn it into
        // a huge number. One move and three equations read "1 move each", then "3 equations".
        SetLabel(
            row, "Detail",
            Counted(static_cast<std::size_t>(level.moves > 0 ? level.moves : 0), "move", "moves") +
                " each  \u00b7  " + Counted(level.equations, "equation", "equations"));
        if (Engine::Node* mark = ChildNamed(row, "Mark")) {
            mark->SetActive(i == data->current);
        }
        if (auto* button = row.GetComponentInChildren<Engine::Button>(true)) {
            // `i` is captured by value, so each button keeps the number of its own row.
            button->AddClickAction([this, i] { Choose(i); });
        }
        row.SetActive(true);
        rows.push_back(&row);
    }
    Engine::RectTransform& column = content->Transform();
    column.SetSizeDelta({column.SizeDelta().x, rowHeight * static_cast<float>(data->rows.size())});
    if (scroll) {
        // Starts at the top, then brings the level being played into view; with none playing the
        // list stays at the top.
        scroll->ScrollTo(0);
        if (Engine::Node* playing = Row(data->current)) {
            scroll->Reveal(*playing);
        }
    }
}

void LevelListView::ClearRows() {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        (*it)->SetActive(false);  // gone from sight now, destroyed at the end of the frame
        (*it)->Destroy();
    }
    // The nodes last until the frame ends, but nothing here may reach them again.
    rows.clear();
}

void LevelListView::MoveFocus(int step) {
    const std::size_t count = RowCount();
    if (count == 0) {
        return;
    }
    // The first key only places the highlight, whatever its direction. With 5 levels and level
    // index 3 playing, three Down steps give 3, 4 and 4.
    if (!focus) {
        const std::shared_ptr<LevelListData> data = Data();
        const std::size_t playing = data && data->current < count ? data->current : 0;
        focus = playing;
    } else if (step > 0) {
        focus = *focus + 1 < count ? *focus + 1 : *focus;
    } else if (step < 0) {
        // The index is unsigned, so taking 1 from 0 would wrap round instead of stopping.
        focus = *focus > 0 ? *focus - 1 : 0;
    }
    if (scroll) {
        if (Engine::Node* row = Row(*focus)) {
            scroll->Reveal(*row);
        }
    }
    PaintFocus();
}

void LevelListView::PaintFocus() {
    // Every row is repainted, so the one that lost the highlight needs no remembering.
    for (std::size_t i = 0; i < RowCount(); ++i) {
        if (auto* image = Row(i)->GetComponent<Engine::Image>()) {
            image->SetColor(focus && *focus == i ? focusColor : rowColor);
        }
    }
}

void LevelListView::ChooseFocused() {
    const std::shared_ptr<LevelListData> data = Data();
    if (focus) {
        Choose(*focus);
    } else if (data && data->current < RowCount()) {
        Choose(data->current);
    }
}

void LevelListView::Choose(std::size_t index) {
    // Once: a second press while the list fades out chooses nothing.
    if (State() != Toolkit::UI::ViewState::Open &&
        State() != Toolkit::UI::ViewState::OpenAnimating) {
        return;
    }
    // This shared pointer keeps the data, and the function called below, alive even if the view
    // lets go of them during the call.
    const std::shared_ptr<LevelListData> data = Data();
    if (!data || index >= data->rows.size()) {
        return;
    }
    // Played after the checks, so a refused choice is silent.
    SoundEffects::Play(SoundEffect::Button);
    // The level first, then the close: the new row grows as the list fades.
    if (data->onChoose) {
        data->onChoose(index);
    }
    Toolkit::UI::ViewMgr::Close<LevelListView>(false);
}

void LevelListView::Dismiss() {
    if (!IsOpen()) {
        return;
    }
    SoundEffects::Play(SoundEffect::Button);
    Toolkit::UI::ViewMgr::Close<LevelListView>(false);
}
