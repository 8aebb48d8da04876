#pragma once

#include <string>

#include "signals/Signal.h"

// The play screen announces the equation now shown, or that every level is done. The
// registry's instance is the channel; each dispatch carries a fresh record.
struct LevelIntroMsg : Toolkit::Signal::Signal<LevelIntroMsg> {
    // Every level has been answered; the other fields are then not used.
    bool isComplete = false;
    // Level number, from 1.
    int level = 0;
    // Equation number within the level, from 1.
    int second = 0;
    // The level's title.
    std::string intro;
};
