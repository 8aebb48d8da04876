#pragma once

#include "engine/core/Behaviour.h"

// The entry behaviour, present from launch. When it is made it switches the console log off,
// loads the settings and turns multi-touch off (one pointer acts at a time); before the first
// frame it opens the background, the play screen and the top bar, and on the first run the
// first-run view.
class GameController : public Engine::Behaviour {
protected:
    void Awake() override;
    void Start() override;
};
