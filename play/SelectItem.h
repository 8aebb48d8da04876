#pragma once

#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vector.h"

// One candidate position offered by the picker.
struct SelectItem {
    std::int32_t code = 0;
    // The position's placement relative to its cell.
    Engine::Vec3 localPos;
    Engine::Quat localRot;
};
