#pragma once

#include <string>

#include "platform/sdl/RwFileSource.h"

namespace Sdl {

// The font file the game draws its text with: `overrideFile` if given and readable, else the
// copy among the assets (fonts/DejaVuSans.ttf, installed with the game), else the system's
// DejaVu Sans (Debian's fonts-dejavu-core). Empty, with one console error, when there is none.
std::string LoadFontData(const RwFileSource& assets, const std::string& overrideFile = {});

}  // namespace Sdl
