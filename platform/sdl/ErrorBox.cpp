#include "platform/sdl/ErrorBox.h"

#include <SDL.h>

#include <string_view>

namespace Sdl {

bool ShowErrorBox(const std::string& title, const std::string& text) {
    // Video may be up already (a front end that failed later) or not at all.
    const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    bool shown = false;
    if (!name.empty() && name != "dummy" && name != "offscreen") {
        shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(),
                                         nullptr) == 0;
    }
    if (!wasUp) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return shown;
}

}  // namespace Sdl
