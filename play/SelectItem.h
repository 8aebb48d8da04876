#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vector.h"

// One candidate position offered by the picker (or a match already standing in its cell).
struct SelectItem {
    std::int32_t code = 0;
    // The position's placement relative to its cell.
    Engine::Vec3 localPos;
    Engine::Quat localRot;
    // The character the cell reads as with a match here ("" when it reads as none).
    std::string reads;
    // A match stands there already: choosing it sends the held match back.
    bool taken = false;
};
