#pragma once

#include <vector>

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
    // Opens the level list; it carries the `level` label.
    Engine::Button* levels = nullptr;
    Engine::Text* step = nullptr;
    Engine::Text* intro = nullptr;
    Engine::Button* help = nullptr;
    Engine::Button* replay = nullptr;
    // Music and sound effects on or off, as the setting says. Its picture is opaque while they
    // are on, faint and crossed out (`audioCross` shown) while they are off; while they are on
    // and no music can play (no track list, a broken track), `audioWaves` are hidden.
    Engine::Button* audio = nullptr;
    // Shows one move towards a solution (the play screen's hint).
    Engine::Button* hint = nullptr;
    Engine::Node* audioCross = nullptr;
    std::vector<Engine::Node*> audioWaves;

    void OnLevelIntroMsg(const LevelIntroMsg& msg);
    void OnLevelStepMsg(int remain);
    // While a match is held, the steps a release leaves ("1 → 0"); -1: back to the count.
    void OnHeldStepMsg(int afterRelease);
    void SetAudioActive();

protected:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UnListen();
    void ShowSteps();

    int remainShown = 0;
    int heldShown = -1;
};
