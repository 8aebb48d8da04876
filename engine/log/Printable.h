#pragma once

#include <string>
#include <string_view>

namespace Engine {

// A text as it may safely go to a terminal: control characters (C0, DEL and the C1 range,
// which terminals take as commands) are written out as escapes: "\n", "\t", "\x1b", "\u009b".
// A byte that is not part of well-formed UTF-8 is written "\xff". Everything else is kept.
std::string Printable(std::string_view text);

}  // namespace Engine
