#pragma once

#include "engine/ui/Fwd.h"
#include "game/SuccessData.h"
#include "views/View.h"

// The equation holds: its button runs the data's onClick, then closes the screen.
class SuccessView final : public Toolkit::UI::View<SuccessData> {
public:
    Engine::Button* button = nullptr;

protected:
    void OnAwake() override;
};
