/*
 * Returns SDL's current error text, or "unknown error" when there is none.
 */
#include "platform/sdl/SdlError.h"

#include <SDL.h>

namespace Sdl {

std::string LastError() {
    const char* text = SDL_GetError();
    return text && *text ? text : "unknown error";
}

}  // namespace Sdl
