#pragma once

// SDL's error text.
//  [x] The message of the SDL call that just failed.

#include <string>

namespace Sdl {

// SDL's message for the call that just failed.
std::string LastError();

}  // namespace Sdl
