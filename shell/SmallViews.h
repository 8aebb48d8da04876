#pragma once

// The views without game logic of their own (one header each): the background, the first-run
// view, the help view, the game-over screen, the success screen and the end view.
#include "shell/BackgroundView.h"
#include "shell/EndView.h"
#include "shell/FirstRunView.h"
#include "shell/GameOverView.h"
#include "shell/HelpView.h"
#include "shell/SuccessView.h"
