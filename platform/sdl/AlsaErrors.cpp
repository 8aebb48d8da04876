#include "platform/sdl/AlsaErrors.h"

#include <SDL.h>

namespace Sdl {

namespace {

// ALSA's error handler type (snd_lib_error_handler_t), declared here: the library is loaded
// at run time, as SDL loads it, and its headers are not needed for one call.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaErrors() {
#if defined(__linux__)
    // The same library SDL opens, so the handler is the one its driver's calls reach. It stays
    // loaded for the rest of the run: the handler must not outlive it.
    static void* const library = SDL_LoadObject("libasound.so.2");
    if (!library) {
        SDL_ClearError();
        return;
    }
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(
            SDL_LoadFunction(library, "snd_lib_error_set_handler"))) {
        set(&IgnoreAlsaError);
    }
#endif
}

}  // namespace Sdl
