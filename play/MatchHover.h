#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvent.h"

// Lifts the match standing on a position a little while the pointer is over its hit area (or
// a finger is down on it), so the player sees which match a press would take.
class MatchHover : public Engine::Behaviour,
                   public Engine::PointerEnterHandler,
                   public Engine::PointerExitHandler {
public:
    float scale = 1.12f;

    void OnPointerEnter(Engine::PointerEvent& event) override;
    void OnPointerExit(Engine::PointerEvent& event) override;
    bool Hovered() const { return hovered; }

private:
    void Apply(float value);
    bool hovered = false;
};
