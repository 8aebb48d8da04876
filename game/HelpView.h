#pragma once

#include "engine/ui/Fwd.h"
#include "rules/GameInfo.h"
#include "views/View.h"

// The help text, with a button that closes it.
class HelpView final : public Toolkit::UI::View<> {
public:
    // The help record (a data asset); its text is shown every time the view opens.
    GameInfo gameInfo;
    Engine::Button* close = nullptr;
    Engine::Text* info = nullptr;

protected:
    void OnAwake() override;
    void OnOpen() override;
};
