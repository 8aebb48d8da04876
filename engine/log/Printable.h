#pragma once

#include <string>
#include <string_view>

namespace Engine {

// A text as it may safely go to a terminal: control characters (C0, DEL and the C1 range,
// which terminals take as commands) are written out as escapes: "\n", "\t", "\x1b", "\u009b".
// Everything else, UTF-8 included, is kept as it is; so is a byte that is not UTF-8.
std::string Printable(std::string_view text);

}  // namespace Engine
