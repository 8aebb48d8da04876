#pragma once

// The face the game draws with.
//  [x] A TrueType file given on the command line, when SDL2_ttf can use it.
//  [x] Else the font built into the program; a file that cannot be used is one warning.

#include <memory>
#include <string>

#include "platform/sdl/FontFace.h"

namespace Sdl {

// The face the game draws its text with: the TrueType file `overrideFile` when one is given
// and SDL2_ttf can use it, else the font built into the program (so a text is never missing
// for want of a font file). A given file that cannot be read or used is one console warning
// naming it and why.
std::unique_ptr<FontFace> LoadFont(const std::string& overrideFile = {});

}  // namespace Sdl
