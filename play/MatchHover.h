#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvent.h"

// Lifts the match standing on a position while the pointer is over its hit area, or a finger
// is down on it, so the player sees which match a press would take. Under a finger it lifts
// further, to show round the fingertip; the finger keeps the mark until it lifts, and a player
// who sees the wrong match marked lifts the finger at no cost.
class MatchHover : public Engine::Behaviour,
                   public Engine::PointerEnterHandler,
                   public Engine::PointerExitHandler {
public:
    float scale = 1.12f;
    float touchScale = 1.3f;

    void OnPointerEnter(Engine::PointerEvent& event) override;
    void OnPointerExit(Engine::PointerEvent& event) override;
    bool Hovered() const { return hovered; }
    // A finger is down on the position: its match is the one a drag would lift.
    bool Marked() const { return marked; }

private:
    void Apply(float value);
    bool hovered = false;
    bool marked = false;
};
