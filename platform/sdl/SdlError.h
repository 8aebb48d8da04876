#pragma once

#include <string>

namespace Sdl {

// SDL's message for the call that just failed.
std::string LastError();

}  // namespace Sdl
