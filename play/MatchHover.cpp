#include "play/MatchHover.h"

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"

void MatchHover::OnPointerEnter(Engine::PointerEvent& event) {
    hovered = true;
    marked = event.kind == Engine::PointerKind::Touch;
    Apply(marked ? touchScale : scale);
}

void MatchHover::OnPointerExit(Engine::PointerEvent&) {
    hovered = false;
    marked = false;
    Apply(1);
}

void MatchHover::Apply(float value) {
    // The match is the position's child while it stands there; once picked up it is not.
    Engine::Node& position = GetNode();
    for (std::size_t i = 0; i < position.ChildCount(); ++i) {
        position.Child(i).Transform().SetLocalScale({value, value, 1});
    }
}
