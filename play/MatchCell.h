#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"
#include "engine/resources/Fwd.h"
#include "engine/tween/Tween.h"
#include "rules/MatchCode.h"

class ItemDrag;

// Where a match position of a cell lies.
struct MatchPosition {
    Engine::Vec3 position;  // world
    Engine::Vec3 localPos;  // relative to the cell
    Engine::Quat localRot;  // relative to the cell
};

// One character of the equation, drawn as matches standing on numbered match positions. The
// cell template's direct children are its positions, named by their codes in ascending order,
// each carrying an ItemDrag; a shown position holds a match, made from `matchTemplate` as the
// position's child. The player can pick one match up and drag it away; the play screen decides
// where it lands.
class MatchCell : public Engine::Behaviour {
public:
    using DragCallback = std::function<void(MatchCell&, Engine::RectTransform&)>;
    // Every position of the cell, in template order (ascending code).
    using CodeMap = std::vector<std::pair<std::int32_t, Engine::Node*>>;

    std::shared_ptr<const Engine::Template> matchTemplate;
    // A drag of one of this cell's matches begins; the rectangle is the picked-up match.
    DragCallback onDragItem;
    // That drag ends, with the same match.
    DragCallback onEndDragItem;

    const CodeMap& Codes() const;
    // Code of the match being dragged (or dropped and not yet settled); -1 when none.
    std::int32_t DragCode() const { return dragCode; }
    // The code when the latest drag began, the picked-up match included.
    const MatchCode& CodeBeforeDrag() const { return codeBeforeDrag; }
    // The picked-up match while a drag or its drop is in progress.
    Engine::Node* DraggingItem() const { return draggingItem.Get(); }

    // Shows a glyph: every match but a picked-up one is replaced by the code's matches.
    void SetCode(const MatchCode& code);
    // Puts a new match on a position (std::out_of_range for a code the cell does not have).
    void AddCode(std::int32_t code);
    // The shown positions in order, leaving out the picked-up match.
    MatchCode GetCode() const;
    // The character GetCode() reads as, or '\0' for none; makes no code to read it.
    char ShownCharacter() const;
    // The placement of any position, shown or not (std::out_of_range for an unknown code).
    MatchPosition GetPosition(std::int32_t code) const;
    // Whether a match stands at the code; the picked-up one does not count.
    bool ContainsItem(std::int32_t code) const;
    // Flies the picked-up match to a world position, turning it to `rot` relative to its
    // parent, in 0.2 s; `onComplete` runs when it arrives. Nothing happens, and `onComplete`
    // never runs, when no match is picked up.
    void MoveDragItem(const Engine::Vec3& to, const Engine::Quat& rot,
                      std::function<void()> onComplete);
    // Ends a flight started by MoveDragItem at once: the match is at its target and
    // `onComplete` runs now. Nothing happens when no flight is under way.
    void CompleteMoveDragItem();
    // Stops and destroys the picked-up match, if any; the cell is idle afterwards.
    void DestroyDragItem();

    // The keyboard's way in, the same as a drag's: picks up the match at `code` (as a drag
    // begins: onDragItem runs) and returns true; false when the cell holds a picked-up match
    // already or none at `code`.
    bool PickUp(std::int32_t code);
    // Lets go of the picked-up match where it is now (as a drag ends: onEndDragItem runs).
    // False when no match is picked up, or it is already dropped.
    bool Drop();
    // Puts the picked-up match back on its position without a drop: no callback runs, so no
    // step is charged. False when no match is picked up or it was dropped already.
    bool PutBack();
    // Whether the picked-up match has been dropped and is settling.
    bool Dropped() const { return dropped; }

    // The position object of a code, or nullptr.
    Engine::Node* PositionOf(std::int32_t code) const;

protected:
    void Awake() override;

private:
    void Build();
    void EnsureBuilt() const;
    void OnBeginDrag(std::int32_t code, ItemDrag& itemDrag);
    void OnEndDrag(std::int32_t code, ItemDrag& itemDrag);
    void OnCancelDrag(std::int32_t code, ItemDrag& itemDrag);

    CodeMap codes;
    std::map<std::int32_t, Engine::Node*> items;
    std::int32_t dragCode = -1;
    MatchCode codeBeforeDrag;
    Engine::Ref<Engine::Node> draggingItem;
    Engine::Tween moveTween;
    Engine::Tween turnTween;
    bool built = false;
    bool dropped = false;
};
