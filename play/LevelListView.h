#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "play/LevelListData.h"
#include "views/View.h"

namespace Engine {
class Button;
class Node;
}  // namespace Engine

class ScrollArea;

// The level list: one row per level (its number, title, moves per equation and number of
// equations), the level being played marked. Choosing a row starts that level; Close, Esc or
// the system's back gesture close the list without a choice. The rows scroll by drag and
// wheel, and with the arrow keys, which move a highlight from row to row (Enter chooses).
class LevelListView final : public Toolkit::UI::View<LevelListData> {
public:
    // The window onto the rows, and the column they are made in.
    ScrollArea* scroll = nullptr;
    Engine::Node* content = nullptr;
    // One row (with a button and the labels "Number", "Title", "Detail" and a "Mark" shown on
    // the level being played), kept hidden outside `content` and copied per level.
    Engine::Node* rowTemplate = nullptr;
    Engine::Button* close = nullptr;
    // The row under the keys: a light amber, on which the dark labels stay readable.
    Engine::Color focusColor{0.91f, 0.77f, 0.54f, 1.0f};

    // The row the keys are on, from 0; none until a key is used.
    std::optional<std::size_t> Focus() const { return focus; }
    std::size_t RowCount() const;
    // Moves the highlight `step` rows on (back for a negative one), stopping at either end;
    // the first key starts on the level being played.
    void MoveFocus(int step);
    // Chooses the highlighted row (the level being played when no key moved yet).
    void ChooseFocused();
    // Chooses row `index` as a press on it does: the level starts and the list closes.
    void Choose(std::size_t index);
    // Closes the list without a choice, as its Close button does.
    void Dismiss();
    // The row of level `index` (made at opening), or nullptr.
    Engine::Node* Row(std::size_t index) const;

protected:
    void OnAwake() override;
    void OnPrepareOpen() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void BuildRows();
    void ClearRows();
    void PaintFocus();

    std::vector<Engine::Node*> rows;
    std::optional<std::size_t> focus;
    Engine::Color rowColor;
};
