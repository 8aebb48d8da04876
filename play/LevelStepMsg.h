#pragma once

#include "signals/Signal.h"

// The play screen announces the steps left for the current equation.
struct LevelStepMsg : Toolkit::Signal::Signal<int> {};
