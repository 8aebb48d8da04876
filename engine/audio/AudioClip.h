#pragma once

#include <string>

namespace Engine {

// A piece of music as the assets describe it: the resource it is loaded from and its declared
// length. Backends that decode the audio report the real length (MusicOutput::ClipLength).
struct AudioClip {
    std::string name;
    float length = 0;  // seconds

    bool operator==(const AudioClip&) const = default;
};

}  // namespace Engine
