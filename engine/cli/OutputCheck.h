#pragma once

#include <iosfwd>
#include <string_view>

namespace Engine {

// A program's last word on its output: flushes `out` and, when any of it could not be written
// (a full disk, a closed pipe), says so on `err` ("matchsticks-levels: cannot write the output:
// No space left on device") and turns a successful `status` into 1. Output that was lost is a
// failure, never a quiet success.
int CheckOutput(std::ostream& out, std::ostream& err, std::string_view program, int status);

}  // namespace Engine
