#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Fwd.h"
#include "play/Fwd.h"

enum class KeyDirection : std::uint8_t { Left, Right, Up, Down };

// Playing without a pointer, through the same drop path as a drag. The arrow keys move a
// selection (`cursor`, a glow over the match) over the matches of the row; Confirm (Enter or
// Space) picks the selected one up. The arrow keys then carry it over the free positions, the
// match standing where it would land so the drop preview shows what a release would do;
// Confirm drops it there (a step, as every drop), Delete drops it on the delete area, Cancel
// (Esc) puts it back without a move. In the picker the arrow keys go through the options and
// Confirm chooses; in the level list they move from row to row and Confirm starts the level;
// over a dialog Confirm presses its default button ("Next", "Replay", "Close"). It sits on the
// play screen's object.
class KeyboardPlay final : public Engine::Behaviour {
public:
    // The glow over the selected match; in the drag layer, above the cells.
    Engine::Node* cursor = nullptr;
    // The picker's option under the keys: amber, dark enough for the match and label on it.
    Engine::Color optionHighlight{0.62f, 0.45f, 0.12f, 1.0f};

    void Arrow(KeyDirection direction);
    void Confirm();
    void Delete();
    // Puts a carried match back; false (nothing done) when none is carried.
    bool Cancel();

    // The selected match, or the free position a carried one stands over.
    struct Place {
        std::size_t cell = 0;
        std::int32_t code = 0;
        bool operator==(const Place&) const = default;
    };
    const std::optional<Place>& Selection() const { return selection; }
    bool Carrying() const { return carrying.Get() != nullptr; }
    // The picker option under the keys, from 0.
    std::size_t PickerOption() const { return pickerOption; }
    // Where an arrow key goes from `from`: the nearest match (or free position) that way,
    // straight ahead before off to the side; nothing at the edge of the row.
    std::optional<Place> Neighbour(const Place& from, KeyDirection direction,
                                   bool freePositions) const;

protected:
    void Update() override;

private:
    GameView* Play() const;
    bool PickerOpen() const;
    Engine::Button* DialogDefault() const;
    void MoveInPicker(int step);
    void HighlightOption(bool open);
    void SelectNext(KeyDirection direction, bool freePositions);
    void StandCarriedMatchAt(const Place& place);
    void PlaceCursor();
    bool Valid(const Place& place, bool freePosition) const;

    std::optional<Place> selection;
    Engine::Ref<MatchCell> carrying;
    // Where the carried match was picked up.
    std::optional<Place> carriedFrom;
    std::uint64_t rowSerial = 0;
    std::size_t pickerOption = 0;
    Engine::Ref<Engine::Node> tinted;
    Engine::Color tintedColor;
    // The keys have been used: only then do the cursor and the picker's highlight show.
    bool keyboardUsed = false;
};
