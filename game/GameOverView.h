#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/Fwd.h"
#include "views/View.h"

// Out of steps: after `animDelay` seconds the panel shows with its animation and offers a
// replay of the same equation.
class GameOverView final : public Toolkit::UI::View<> {
public:
    Engine::Button* replay = nullptr;
    // Hidden until the delay is over; plays its Animation when shown.
    Engine::Node* panel = nullptr;
    float animDelay = 1.0f;

protected:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    Engine::Routine PlayAnim();
    Engine::RoutineHandle playAnim;
};
