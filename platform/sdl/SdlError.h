#pragma once

#include <SDL.h>

#include <string>

namespace Sdl {

// SDL's message for the call that just failed.
inline std::string LastError() {
    const char* text = SDL_GetError();
    return text && *text ? text : "unknown error";
}

}  // namespace Sdl
