/*
 * Key presses are turned into the same actions the pointer causes: picking a match up, moving it,
 * dropping it and clicking buttons. Arrow and Confirm offer a key to the level list first, then
 * the picker, then a dialog, and only then to the board. On the board, `selection` is the place
 * the keys point at and `carrying` the cell whose match they hold; `carriedFrom` remembers where
 * that match came from. Update reconciles these with the row and the pointer every frame, then
 * redraws the option highlight and the cursor.
 */
#include "play/KeyboardPlay.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameOverView.h"
#include "game/HelpView.h"
#include "game/SuccessView.h"
#include "play/BoardState.h"
#include "play/GameView.h"
#include "play/LevelListView.h"
#include "play/MatchCell.h"
#include "play/SelectView.h"
#include "views/ViewMgr.h"

namespace {

using Toolkit::UI::ViewMgr;
using Toolkit::UI::ViewState;

// Null when there is no view manager, when the manager has no such view, or when its component is
// of another type.
template <class T>
T* FindView() {
    ViewMgr* manager = ViewMgr::Current();
    Toolkit::UI::IView<>* view = nullptr;
    if (!manager || !manager->Loader().Exist(Toolkit::UI::ViewClass::Of<T>(), view)) {
        return nullptr;
    }
    return dynamic_cast<T*>(&view->ViewComponent());
}

// A view that exists in any state other than Open counts as absent here, so keys do not act on it.
template <class T>
T* FullyOpen() {
    T* view = FindView<T>();
    return view && view->State() == ViewState::Open ? view : nullptr;
}

Engine::Vec3 DirectionOf(KeyDirection direction) {
    switch (direction) {
        case KeyDirection::Left:
            return {-1, 0, 0};
        case KeyDirection::Right:
            return {1, 0, 0};
        case KeyDirection::Up:
            return {0, 1, 0};  // world y grows upwards
        case KeyDirection::Down:
            return {0, -1, 0};
    }
    return {1, 0, 0};
}

// Reduces the four arrows to next and previous for lists: right and down go forward, left and up
// go back.
bool Forward(KeyDirection direction) {
    return direction == KeyDirection::Right || direction == KeyDirection::Down;
}

// Confirm asks this before each click it makes itself, so a null, inactive or non-interactable
// button ignores the key.
bool Usable(const Engine::Button* button) {
    return button && button->IsActiveAndEnabled() && button->Interactable();
}

// The picker's options, in order: the shown children of its panel that carry a button.
std::vector<Engine::Button*> Options(const SelectView& picker) {
    std::vector<Engine::Button*> options;
    if (!picker.panel) {
        return options;
    }
    for (std::size_t i = 0; i < picker.panel->ChildCount(); ++i) {
        Engine::Node& option = picker.panel->Child(i);
        // Hidden children and those awaiting destruction are left out, so that `pickerOption`
        // counts only options that can still be chosen.
        if (!option.ActiveSelf() || option.IsDestroyPending()) {
            continue;
        }
        if (auto* button = option.GetComponentInChildren<Engine::Button>()) {
            options.push_back(button);
        }
    }
    return options;
}

}  // namespace

// Looked up anew on each call; callers check for null, since the node may carry no GameView.
GameView* KeyboardPlay::Play() const {
    return GetNode().GetComponent<GameView>();
}

bool KeyboardPlay::PickerOpen() const {
    return FullyOpen<SelectView>() != nullptr;
}

// Gives the button Confirm presses in the open dialog. Arrow also uses it as a test: a non-null
// result keeps the arrows off the board.
Engine::Button* KeyboardPlay::DialogDefault() const {
    if (SuccessView* success = FullyOpen<SuccessView>()) {
        return success->button;
    }
    if (GameOverView* over = FullyOpen<GameOverView>()) {
        return over->replay;
    }
    if (HelpView* help = FullyOpen<HelpView>()) {
        return help->close;
    }
    return nullptr;
}

bool KeyboardPlay::Valid(const Place& place, bool freePosition) const {
    const GameView* play = Play();
    if (!play || place.cell >= play->matchCells.size()) {
        return false;
    }
    const MatchCell& cell = *play->matchCells[place.cell];
    if (!cell.PositionOf(place.code)) {
        return false;
    }
    // The flag chooses which kind of place is wanted: false accepts only a position with a match,
    // true only an empty one.
    return cell.ContainsItem(place.code) != freePosition;
}

void KeyboardPlay::Arrow(KeyDirection direction) {
    keyboardUsed = true;
    if (LevelListView* list = FullyOpen<LevelListView>()) {
        list->MoveFocus(Forward(direction) ? 1 : -1);
        return;
    }
    if (PickerOpen()) {
        MoveInPicker(Forward(direction) ? 1 : -1);
        return;
    }
    GameView* play = Play();
    if (!play || DialogDefault()) {
        return;
    }
    if (Carrying()) {
        // A carried match steps through empty positions only, and moves there at once instead of
        // waiting for the drop. The cursor catches up in Update.
        SelectNext(direction, true);
        if (selection) {
            StandCarriedMatchAt(*selection);
        }
        return;
    }
    if (!BoardReachable(*play)) {
        return;
    }
    SelectNext(direction, false);
    PlaceCursor();
}

void KeyboardPlay::SelectNext(KeyDirection direction, bool freePositions) {
    const GameView* play = Play();
    if (!play) {
        return;
    }
    // Only the position has to exist, not a match on it: after a pick-up the search must still
    // start from the place just emptied. With no neighbour in that direction the selection stays
    // where it is.
    const bool known = selection && selection->cell < play->matchCells.size() &&
                       play->matchCells[selection->cell]->PositionOf(selection->code);
    if (known) {
        if (const auto next = Neighbour(*selection, direction, freePositions)) {
            selection = next;
        }
        return;
    }
    // The first key press starts at one end of the row.
    std::optional<Place> first;
    std::optional<Place> last;
    for (std::size_t c = 0; c < play->matchCells.size(); ++c) {
        const MatchCell& cell = *play->matchCells[c];
        for (const auto& [code, position] : cell.Codes()) {
            if (cell.ContainsItem(code) != freePositions) {
                if (!first) {
                    first = Place{c, code};
                }
                last = Place{c, code};
            }
        }
    }
    // Right and down start at the first suitable place, left and up at the last. If there is none,
    // the selection ends up empty.
    selection = Forward(direction) ? first : last;
}

// Scores every suitable place by its distance in the arrow's direction plus twice its distance to
// the side, and returns the lowest. Nothing is returned when no place lies that way.
std::optional<KeyboardPlay::Place> KeyboardPlay::Neighbour(const Place& from,
                                                           KeyDirection direction,
                                                           bool freePositions) const {
    const GameView* play = Play();
    if (!play || from.cell >= play->matchCells.size() ||
        !play->matchCells[from.cell]->PositionOf(from.code)) {
        return std::nullopt;
    }
    const Engine::Vec3 origin = play->matchCells[from.cell]->GetPosition(from.code).position;
    const Engine::Vec3 toward = DirectionOf(direction);
    std::optional<Place> best;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t c = 0; c < play->matchCells.size(); ++c) {
        const MatchCell& cell = *play->matchCells[c];
        for (const auto& [code, position] : cell.Codes()) {
            const Place place{c, code};
            if (place == from || cell.ContainsItem(code) == freePositions) {
                continue;
            }
            const Engine::Vec3 offset = cell.GetPosition(code).position - origin;
            float along = offset.x * toward.x + offset.y * toward.y;
            // The direction is a unit vector along one axis, so this is the sideways distance,
            // while `along` is negative for places behind the origin.
            const float across = std::fabs(offset.x * toward.y - offset.y * toward.x);
            if (std::fabs(offset.x) < 1 && std::fabs(offset.y) < 1) {
                // Matches on one spot (the two bars of a plus): the next code counts as a
                // little further on, the previous one a little back. Free positions on one
                // spot are one target: dropping there opens the picker.
                if (freePositions || c != from.cell || (code > from.code) != Forward(direction)) {
                    continue;
                }
                // Other places need at least 1 to qualify, so a match on exactly the same spot,
                // scoring 0.5, is reached before any of them.
                along = 0.5f;
            } else if (along < 1) {
                continue;
            }
            // Straight ahead beats a little nearer but off to the side.
            const float score = along + 2 * across;
            // On a tie the place met first is kept, which favours the earlier cell.
            if (score < bestScore) {
                bestScore = score;
                best = place;
            }
        }
    }
    return best;
}

void KeyboardPlay::StandCarriedMatchAt(const Place& place) {
    GameView* play = Play();
    MatchCell* cell = carrying.Get();
    if (!play || !cell || place.cell >= play->matchCells.size()) {
        return;
    }
    Engine::Node* match = cell->DraggingItem();
    if (!match) {
        return;
    }
    // Where a drag would put it: its pivot on the position, turned as the position is, so the
    // drop (and its preview) lands it there.
    const MatchPosition target = play->matchCells[place.cell]->GetPosition(place.code);
    match->Transform().SetPosition(target.position);
    match->Transform().SetLocalRotation(target.localRot);
}

void KeyboardPlay::Confirm() {
    keyboardUsed = true;
    if (LevelListView* list = FullyOpen<LevelListView>()) {
        list->ChooseFocused();
        return;
    }
    if (SelectView* picker = FullyOpen<SelectView>()) {
        const std::vector<Engine::Button*> options = Options(*picker);
        // The number of options can have changed since the index was set, so the bound is checked
        // at the click.
        if (pickerOption < options.size() && Usable(options[pickerOption])) {
            options[pickerOption]->Click();
        }
        return;
    }
    if (Engine::Button* button = DialogDefault()) {
        if (Usable(button)) {
            button->Click();
        }
        return;
    }
    GameView* play = Play();
    if (!play) {
        return;
    }
    if (MatchCell* cell = carrying.Get()) {
        // Cleared before the drop, so that whatever the drop sets off finds no match in the
        // keyboard's hand. The cell pointer was read out beforehand.
        carrying.Reset();
        cell->Drop();
        return;
    }
    // One match in hand at a time: not while the pointer holds one.
    if (!BoardReachable(*play) || HeldMatchCell(*play)) {
        return;
    }
    // Without a match at the selection, this press only moves the selection and shows the cursor;
    // picking up takes another press.
    if (!selection || !Valid(*selection, false)) {
        SelectNext(KeyDirection::Right, false);
        PlaceCursor();
        return;
    }
    MatchCell& cell = *play->matchCells[selection->cell];
    // The pick-up can be refused; the carrying state is set only once it has succeeded.
    if (cell.PickUp(selection->code)) {
        carrying = &cell;
        carriedFrom = selection;
        StandCarriedMatchAt(*selection);
        PlaceCursor();
    }
}

// Deletes by way of an ordinary drop: the match is put at the centre of the delete area, halfway
// between two opposite corners, and let go, so the step and the removal follow the same path as
// with the pointer. Does nothing unless the keyboard carries a match.
void KeyboardPlay::Delete() {
    keyboardUsed = true;
    GameView* play = Play();
    MatchCell* cell = carrying.Get();
    if (!play || !cell || !play->deleteArea) {
        return;
    }
    if (Engine::Node* match = cell->DraggingItem()) {
        const auto corners = play->deleteArea->WorldCorners();
        match->Transform().SetPosition((corners[0] + corners[2]) * 0.5f);
    }
    carrying.Reset();
    cell->Drop();
}

// Returns whether there was a carried match to put back, so a caller can tell if the key was used.
// Unlike Confirm and Delete it avoids Drop. Update calls it too, when the pointer takes another
// match.
bool KeyboardPlay::Cancel() {
    MatchCell* cell = carrying.Get();
    if (!cell) {
        return false;
    }
    keyboardUsed = true;
    carrying.Reset();
    cell->PutBack();
    selection = carriedFrom;
    PlaceCursor();
    return true;
}

void KeyboardPlay::MoveInPicker(int step) {
    SelectView* picker = FullyOpen<SelectView>();
    if (!picker) {
        return;
    }
    const std::size_t count = Options(*picker).size();
    if (count == 0) {
        return;
    }
    // Going back adds count - 1 because the arithmetic is unsigned: from option 0 of 3, (0 + 3 -
    // 1) % 3 gives 2, the last one.
    pickerOption = step > 0 ? (pickerOption + 1) % count : (pickerOption + count - 1) % count;
    HighlightOption(true);
}

// Brings the tint in line with the current option, and can be called every frame because it
// returns early when nothing has changed. At most one node is tinted at a time, and its own colour
// waits in `tintedColor`.
void KeyboardPlay::HighlightOption(bool open) {
    Engine::Node* shown = nullptr;
    if (!open) {
        pickerOption = 0;  // the next picker starts at its first option
    }
    if (open && keyboardUsed) {
        if (SelectView* picker = FullyOpen<SelectView>()) {
            const std::vector<Engine::Button*> options = Options(*picker);
            if (pickerOption >= options.size()) {
                pickerOption = 0;
            }
            if (!options.empty()) {
                shown = &options[pickerOption]->GetNode();
            }
        }
    }
    if (tinted.Get() == shown) {
        return;
    }
    // The old option must get its colour back before the new one is tinted, as there is only one
    // place to remember a colour.
    if (Engine::Node* old = tinted.Get()) {
        if (auto* image = old->GetComponent<Engine::Image>()) {
            image->SetColor(tintedColor);
        }
    }
    tinted.Reset();
    if (shown) {
        if (auto* image = shown->GetComponent<Engine::Image>()) {
            tintedColor = image->GetColor();
            image->SetColor(optionHighlight);
            tinted = shown;
        }
    }
}

void KeyboardPlay::PlaceCursor() {
    if (!cursor) {
        return;
    }
    GameView* play = Play();
    // Over the selected match, or round a carried one where it stands (behind it: the cursor
    // comes first in the drag layer).
    const MatchCell* carried = carrying.Get();
    // A carried match needs no more than its node to show the cursor. Otherwise a match must stand
    // at the selection, the board must be reachable and the pointer must hold nothing. The code
    // below relies on the selection and cell range checked here.
    const bool show =
        play && keyboardUsed && selection && selection->cell < play->matchCells.size() &&
        (carried ? carried->DraggingItem() != nullptr
                 : Valid(*selection, false) && BoardReachable(*play) && !HeldMatchCell(*play));
    if (!show) {
        cursor->SetActive(false);
        return;
    }
    const MatchCell& cell = *play->matchCells[selection->cell];
    const MatchPosition place = cell.GetPosition(selection->code);
    const Engine::Node* match = carried ? carried->DraggingItem() : nullptr;
    if (!match) {
        const Engine::Node* position = cell.PositionOf(selection->code);
        match = position && position->ChildCount() ? &position->Child(0) : nullptr;
    }
    // As long and thick as the match, with a margin.
    Engine::Vec2 size{60, 24};
    if (match) {
        const auto corners = match->Transform().WorldCorners();
        // Measured along the match's own edges, because its upright bounds would be wrong once it
        // is turned. A match 120 long and 10 thick gives 136 by 26 at any angle, and the rotation
        // is applied separately below.
        const Engine::Vec3 up = corners[1] - corners[0];
        const Engine::Vec3 across = corners[3] - corners[0];
        size = {std::sqrt(across.x * across.x + across.y * across.y) + 16,
                std::sqrt(up.x * up.x + up.y * up.y) + 16};
    }
    Engine::RectTransform& rect = cursor->Transform();
    rect.SetSizeDelta(size);
    rect.SetPosition(place.position);
    rect.SetLocalRotation(place.localRot);
    cursor->SetActive(true);
}

void KeyboardPlay::Update() {
    GameView* play = Play();
    if (!play) {
        return;
    }
    // A rebuilt row makes the stored cell and code meaningless, so both are forgotten without
    // putting anything back. This comes first because the steps below use them.
    if (play->RowSerial() != rowSerial) {
        rowSerial = play->RowSerial();
        selection.reset();
        carrying.Reset();
    }
    // The carry can end without a key, for instance when the cell has dropped its match or no
    // longer has a drag code; the keyboard then lets go too.
    if (MatchCell* cell = carrying.Get(); cell && (cell->DragCode() == -1 || cell->Dropped())) {
        carrying.Reset();
    }
    // The pointer picked up another match meanwhile: ours goes back, so only one is in hand.
    if (MatchCell* cell = carrying.Get()) {
        for (const MatchCell* other : play->matchCells) {
            if (other != cell && other->DragCode() != -1) {
                Cancel();
                break;
            }
        }
    }
    // Drawn last, so that highlight and cursor show the state settled above.
    HighlightOption(PickerOpen());
    PlaceCursor();
}
