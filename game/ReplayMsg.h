#pragma once

#include "signals/Signal.h"

// The top bar or the game-over screen asks for the current equation to be built again.
struct ReplayMsg : Toolkit::Signal::Signal<> {};
