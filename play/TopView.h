#pragma once

#include "engine/core/Fwd.h"
#include "engine/ui/Fwd.h"
#include "views/View.h"

struct LevelIntroMsg;

// The bar above the play screen: level and equation numbers, the level's title and the steps
// left; help, replay and music buttons.
class TopView final : public Toolkit::UI::View<> {
public:
    ~TopView() override;

    Engine::Text* level = nullptr;
    Engine::Text* step = nullptr;
    Engine::Text* intro = nullptr;
    Engine::Button* help = nullptr;
    Engine::Button* replay = nullptr;
    // Music and sound effects on or off. Its picture is opaque while they are on, faint and
    // crossed out (`audioCross` shown) while they are off.
    Engine::Button* audio = nullptr;
    // Shows one move towards a solution (the play screen's hint).
    Engine::Button* hint = nullptr;
    Engine::Node* audioCross = nullptr;

    void OnLevelIntroMsg(const LevelIntroMsg& msg);
    void OnLevelStepMsg(int remain);
    void SetAudioActive();

protected:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UnListen();
};
