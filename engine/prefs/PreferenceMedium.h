#pragma once

#include <string>

#include "engine/prefs/PreferenceFile.h"

namespace Engine {

// Where a preference store keeps its values other than a file of its own: a platform's store
// (the browser's localStorage, say). The medium reports its own trouble, once, as a console
// warning; the store then goes on with what it has in memory.
class PreferenceMedium {
public:
    virtual ~PreferenceMedium() = default;

    // The values stored so far; empty when there are none or the medium cannot be read.
    virtual PreferenceValues Load() = 0;
    // Stores `values`, replacing what this medium stored before; false when it could not. A
    // medium that could not be read must not remove what it never saw.
    virtual bool Save(const PreferenceValues& values) = 0;
    // Names the medium in messages ("localStorage").
    virtual std::string Describe() const = 0;
};

}  // namespace Engine
