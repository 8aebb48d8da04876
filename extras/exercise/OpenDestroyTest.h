#pragma once

#include "extras/exercise/Exercise.h"

// Before its first frame: opens SimpleWindowAView, closes it with destroy and opens it again,
// all in one step.
class OpenDestroyTest final : public Exercise {
protected:
    void Start() override;
};
