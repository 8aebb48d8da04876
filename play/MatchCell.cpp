/*
 * Keeps a cell's matches in step with its numbered positions and takes one match at a time through
 * a pick-up. Build reads the positions into `codes` once, and `items` holds the matches at rest on
 * them. PickUp moves a match from `items` to `draggingItem`; PutBack returns it, or Drop hands it
 * to `onEndDragItem`, after which it can be flown to a target and is ended by DestroyDragItem.
 * Pointer drags and direct calls share these steps, and `dragCode` and `dropped` decide which step
 * is allowed next.
 */
#include "play/MatchCell.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Format.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "play/ItemDrag.h"
#include "rules/GlyphTable.h"

namespace {

constexpr float kMoveSeconds = 0.2f;

std::int32_t ParseCode(const Engine::Node& child) {
    const std::string& name = child.Name();
    std::int32_t code = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    // The whole name must be used up: "12" gives 12, while "12b" stops at the letter and is
    // refused.
    if (error != std::errc() || end != name.data() + name.size() || name.empty()) {
        throw std::invalid_argument(Engine::Format(
            "cell template: position '{0}' is not named by a whole number", child.Path()));
    }
    return code;
}

}  // namespace

void MatchCell::Awake() {
    Build();
}

// Lets the cell be used before Awake has run, from const methods too. As Build writes to members,
// a MatchCell must not itself be declared const.
void MatchCell::EnsureBuilt() const {
    if (!built) {
        const_cast<MatchCell*>(this)->Build();
    }
}

void MatchCell::Build() {
    if (built) {
        return;
    }
    Engine::Node& node = GetNode();
    // Collected in a local and stored only at the end, so a bad template leaves `built` false and
    // the next use throws again instead of working with half the positions.
    CodeMap made;
    made.reserve(node.ChildCount());
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Engine::Node& child = node.Child(i);
        const std::int32_t code = ParseCode(child);
        // Compares the numbers, not the names: "7" and "07" are both code 7.
        for (const auto& [known, position] : made) {
            if (known == code) {
                throw std::invalid_argument(
                    Engine::Format("cell template: positions '{0}' and '{1}' have the same code",
                                   position->Path(), child.Path()));
            }
        }
        auto* drag = child.GetComponent<ItemDrag>();
        if (!drag) {
            throw std::invalid_argument(
                Engine::Format("cell template: position '{0}' has no ItemDrag", child.Path()));
        }
        // Each handler carries its position's code, which tells the cell which child was dragged.
        // `drag` is the component holding the handler, so the raw pointer lasts as long as the
        // handler does.
        drag->onBeginDrag = [this, code, drag] { OnBeginDrag(code, *drag); };
        drag->onEndDrag = [this, code, drag] { OnEndDrag(code, *drag); };
        drag->onCancelDrag = [this, code, drag] { OnCancelDrag(code, *drag); };
        made.emplace_back(code, &child);
    }
    codes = std::move(made);
    built = true;
}

const MatchCell::CodeMap& MatchCell::Codes() const {
    EnsureBuilt();
    return codes;
}

Engine::Node* MatchCell::PositionOf(std::int32_t code) const {
    EnsureBuilt();
    for (const auto& [known, position] : codes) {
        if (known == code) {
            return position;
        }
    }
    return nullptr;
}

void MatchCell::SetCode(const MatchCode& code) {
    EnsureBuilt();
    // Everything is hidden first; AddCode then shows just the positions the new code needs.
    for (const auto& entry : codes) {
        entry.second->SetActive(false);
    }
    // A picked-up match has already left `items`, so it survives a change of glyph.
    for (const auto& entry : items) {
        entry.second->Destroy();
    }
    items.clear();
    for (const std::int32_t value : code.Values()) {
        AddCode(value);
    }
}

void MatchCell::AddCode(std::int32_t code) {
    // Both checks come before the first change, so a throw from them leaves the cell as it was.
    Engine::Node* position = PositionOf(code);
    if (!position) {
        throw std::out_of_range(Engine::Format("code: the cell has no position {0}", code));
    }
    if (!matchTemplate) {
        throw std::logic_error("MatchCell: no match template to draw a match with");
    }
    position->SetActive(true);
    Engine::Node& match = matchTemplate->Instantiate(GetScene(), position);
    if (const auto existing = items.find(code); existing != items.end()) {
        existing->second->Destroy();  // callers avoid this; never leave a match behind
        existing->second = &match;
    } else {
        items.emplace(code, &match);
    }
}

MatchCode MatchCell::GetCode() const {
    EnsureBuilt();
    std::vector<std::int32_t> shown;
    shown.reserve(codes.size());
    for (const auto& [code, position] : codes) {
        // The picked-up match's position stays active until Drop, so it must be left out by code:
        // with 0, 1 and 2 shown and 1 picked up, the result is 0 and 2.
        if (position->ActiveSelf() && code != dragCode) {
            shown.push_back(code);
        }
    }
    return MatchCode(std::move(shown));
}

char MatchCell::ShownCharacter() const {
    EnsureBuilt();
    // A fixed array avoids the vector GetCode fills. The loop below must pick the same positions
    // as GetCode, or the two would disagree about the glyph.
    std::array<std::int32_t, 32> shown;
    if (codes.size() > shown.size()) {
        return GlyphTable::Read(GetCode());  // a cell beyond any glyph's positions
    }
    std::size_t count = 0;
    for (const auto& [code, position] : codes) {
        if (position->ActiveSelf() && code != dragCode) {
            shown[count++] = code;
        }
    }
    // Only the first `count` entries have been written; the others are uninitialised and must stay
    // out of the hash.
    return GlyphTable::ReadHash(MatchCode::Hash(shown.data(), count));
}

MatchPosition MatchCell::GetPosition(std::int32_t code) const {
    const Engine::Node* position = PositionOf(code);
    if (!position) {
        throw std::out_of_range(Engine::Format("code: the cell has no position {0}", code));
    }
    const Engine::RectTransform& rect = position->Transform();
    // Positions are direct children of the cell, so their local values are relative to the cell.
    return {rect.Position(), rect.LocalPosition(), rect.LocalRotation()};
}

bool MatchCell::ContainsItem(std::int32_t code) const {
    // Asks `items` rather than whether the position is active, as the position of a picked-up
    // match can still be active.
    return items.find(code) != items.end();
}

void MatchCell::MoveDragItem(const Engine::Vec3& to, const Engine::Quat& rot,
                             std::function<void()> onComplete) {
    Engine::Node* item = draggingItem.Get();
    if (!item) {
        return;
    }
    Engine::RectTransform& rect = item->Transform();
    moveTween = Engine::Tweens::Move(rect, to, kMoveSeconds);
    if (onComplete) {
        moveTween.OnComplete(std::move(onComplete));
    }
    // Runs beside the move for the same time; only the move reports the arrival.
    turnTween = Engine::Tweens::Rotate(rect, rot, kMoveSeconds);
}

void MatchCell::CompleteMoveDragItem() {
    // Both tweens leave the members before either ends, so a callback that starts a new flight or
    // destroys the match does not have its changes overwritten. The turn ends first, so the match
    // already has its final rotation when `onComplete` runs.
    Engine::Tween turn = std::exchange(turnTween, {});
    Engine::Tween move = std::exchange(moveTween, {});
    turn.Kill(true);
    move.Kill(true);
}

void MatchCell::DestroyDragItem() {
    if (Engine::Node* item = draggingItem.Get()) {
        Engine::Tweens::Kill(*item);
        item->Destroy();
    }
    // Reset even when the match node is already gone; otherwise PickUp would go on refusing
    // because of the old `dragCode`.
    moveTween = {};
    turnTween = {};
    dragCode = -1;
    dropped = false;
    draggingItem.Reset();
}

void MatchCell::OnBeginDrag(std::int32_t code, ItemDrag& itemDrag) {
    if (!PickUp(code)) {
        return;
    }
    // The drag acts on the match, not on the position that carries the ItemDrag.
    itemDrag.source = &draggingItem.Get()->Transform();
}

void MatchCell::OnEndDrag(std::int32_t code, ItemDrag& itemDrag) {
    // A drag the cell no longer follows (its match was taken away meanwhile) ends quietly.
    Engine::RectTransform* source = itemDrag.source.Get();
    // The event must come from the picked-up code and its source must be the very match the cell
    // holds, so a drag whose pick-up was refused cannot drop another position's match.
    if (code != dragCode || !source || draggingItem.Get() != &source->GetNode()) {
        return;
    }
    Drop();
}

void MatchCell::OnCancelDrag(std::int32_t code, ItemDrag& itemDrag) {
    Engine::RectTransform* source = itemDrag.source.Get();
    if (code != dragCode || !source || draggingItem.Get() != &source->GetNode()) {
        return;
    }
    PutBack();
}

bool MatchCell::PickUp(std::int32_t code) {
    EnsureBuilt();
    const auto found = items.find(code);
    // One match at a time; a position without a match of its own has nothing to give.
    if (dragCode != -1 || found == items.end()) {
        return false;
    }
    // Taken before `dragCode` is set, because GetCode would then leave this match out.
    codeBeforeDrag = GetCode();
    dragCode = code;
    dropped = false;
    Engine::Node* match = found->second;
    draggingItem = match;
    items.erase(found);
    // Called last, when the cell's state is complete, so the callback can already query the cell.
    if (onDragItem) {
        onDragItem(*this, match->Transform());
    }
    return true;
}

bool MatchCell::Drop() {
    Engine::Node* match = draggingItem.Get();
    if (dragCode == -1 || !match || dropped) {
        return false;
    }
    // Set before the callback, so a Drop or PutBack made from inside it is refused.
    dropped = true;
    if (Engine::Node* position = PositionOf(dragCode)) {
        // Once DestroyDragItem clears `dragCode`, a position still active would read as shown with
        // no match on it.
        position->SetActive(false);
    }
    if (onEndDragItem) {
        onEndDragItem(*this, match->Transform());
    }
    return true;
}

bool MatchCell::PutBack() {
    Engine::Node* match = draggingItem.Get();
    Engine::Node* position = PositionOf(dragCode);
    if (dragCode == -1 || !match || dropped || !position) {
        return false;
    }
    // A tween still running would pull the match off its place again.
    Engine::Tweens::Kill(*match);
    match->SetParent(position, false);
    match->Transform().SetLocalPosition({0, 0, 0});
    match->Transform().SetLocalRotation(Engine::Quat::Identity());
    match->Transform().SetLocalScale({1, 1, 1});
    items.emplace(dragCode, match);
    // PickUp left the position active, so clearing the code is enough for GetCode to count the
    // match again.
    dragCode = -1;
    draggingItem.Reset();
    return true;
}
