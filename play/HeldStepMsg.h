#pragma once

#include "signals/Signal.h"

// The play screen announces, while a match is held, the steps a release would leave (every
// drop costs one), and -1 once nothing is held.
struct HeldStepMsg : Toolkit::Signal::Signal<int> {};
