/*
 * Sets up global state in Awake and opens the first views in Start. Awake loads the settings that
 * Start reads isFirstRun from, so the load has to stay in the earlier step.
 */
#include "launch/GameController.h"

#include "engine/core/Scene.h"
#include "engine/log/Console.h"
#include "engine/ui/EventSystem.h"
#include "game/BackgroundView.h"
#include "game/FirstRunView.h"
#include "game/Setting.h"
#include "play/GameView.h"
#include "play/TopView.h"
#include "views/ViewMgr.h"

void GameController::Awake() {
    Engine::Console::SetEnabled(false);
    Setting::Load();
    Engine::EventSystem::Of(GetScene()).SetMultiTouchEnabled(false);
}

void GameController::Start() {
    using Toolkit::UI::ViewMgr;
    ViewMgr::Open<BackgroundView>();
    ViewMgr::Open<GameView>();
    ViewMgr::Open<TopView>();
    if (Setting::Config().isFirstRun) {
        ViewMgr::Open<FirstRunView>();
    }
}
