/*
 * Matches SDL's platform name, exactly and with case, to the engine's kind, which ApplyPlatform
 * then sets as the current one.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

namespace Sdl {

Engine::PlatformKind PlatformFromName(std::string_view name) {
    using Engine::PlatformKind;
    if (name == "Windows" || name == "WinRT") {
        return PlatformKind::Windows;
    }
    if (name == "Mac OS X" || name == "macOS") {
        return PlatformKind::MacOS;
    }
    if (name == "Linux") {
        return PlatformKind::Linux;
    }
    if (name == "Android") {
        return PlatformKind::Android;
    }
    if (name == "iOS") {
        return PlatformKind::IOS;
    }
    // A name not listed above, such as "FreeBSD", ends here and is no error.
    return PlatformKind::Other;
}

void ApplyPlatform() {
    Engine::Platform::SetCurrent(PlatformFromName(SDL_GetPlatform()));
}

}  // namespace Sdl
