#pragma once

// The platform the engine runs on, as SDL reports it.
//  [x] SDL_GetPlatform()'s names mapped to the engine's platform kinds, applied at start-up.

#include <string_view>

#include "engine/ui/Platform.h"

namespace Sdl {

// The engine's name for a platform as SDL_GetPlatform() reports it.
Engine::PlatformKind PlatformFromName(std::string_view sdlName);

// Tells the engine which platform it runs on, as SDL sees it at run time.
void ApplyPlatform();

}  // namespace Sdl
