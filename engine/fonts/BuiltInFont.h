#pragma once

#include <span>

namespace Engine {

// DejaVu Sans, compiled into the program: the font that is always there, whatever the files
// around the program are. The bytes are a whole TrueType file; the licence is DejaVu-LICENSE
// beside this header.
std::span<const unsigned char> BuiltInFont();

}  // namespace Engine
