#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Fwd.h"
#include "engine/math/Vector.h"

namespace Host {

enum class PointerStep : std::uint8_t { Down, Move, Up };

// What the script player needs of a back end: the scene it plays in, its own input path for
// pointers and keys (so a script's input is read exactly as a player's), and pictures of
// frames. Positions are screen pixels, the unit the engine's camera and event system use.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    virtual Engine::Scene& GetScene() = 0;
    // A step of the left mouse button (a press also moves the mouse there first), or of one
    // finger.
    virtual void Pointer(PointerStep step, Engine::Vec2 screenPixels, bool touch) = 0;
    // Presses and releases the key of that name (one the script's parser accepted).
    virtual void Key(const std::string& name) = 0;
    // Takes a picture of the next frame drawn.
    virtual void CaptureNextFrame() = 0;
    // Keeps the picture taken of the last frame under a plain file name; a message saying why
    // it could not, or empty when it did.
    virtual std::string SaveCapture(const std::string& fileName) = 0;
};

}  // namespace Host
