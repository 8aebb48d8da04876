#pragma once

#include "signals/Signal.h"

// The top bar (its hint button, or the key T) asks the play screen to show one move towards a
// solution.
struct HintMsg : Toolkit::Signal::Signal<> {};
