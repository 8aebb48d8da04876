#pragma once

#include "signals/Signal.h"

// The top bar (its level button, or the key L) asks the play screen for the level list.
struct LevelListMsg : Toolkit::Signal::Signal<> {};
