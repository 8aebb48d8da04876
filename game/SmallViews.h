#pragma once

// The views without game logic of their own (one header each): the background, the first-run
// view, the help view, the game-over screen, the success screen and the end view.
#include "game/BackgroundView.h"
#include "game/EndView.h"
#include "game/FirstRunView.h"
#include "game/GameOverView.h"
#include "game/HelpView.h"
#include "game/SuccessView.h"
