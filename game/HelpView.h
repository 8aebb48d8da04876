#pragma once

#include <string>

#include "engine/ui/Fwd.h"
#include "engine/ui/Platform.h"
#include "rules/GameInfo.h"
#include "views/View.h"

// The help text, with a button that closes it.
class HelpView final : public Toolkit::UI::View<> {
public:
    // The help record (a data asset); its text is shown every time the view opens.
    GameInfo gameInfo;
    Engine::Button* close = nullptr;
    Engine::Text* info = nullptr;

    // The help text for the player's hands: the touch words on a touch device (with the keys
    // only where a keyboard is at hand too), else the mouse-and-keys text.
    static std::string TextFor(const GameInfo& help, Engine::PlatformInput hands);

protected:
    void OnAwake() override;
    void OnOpen() override;
};
