#include "platform/sdl/QuitRequest.h"

#include <SDL.h>

namespace Sdl {

void LeaveStopSignalsToTheProgram() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void RequestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);  // SDL's event queue takes events from any thread
}

}  // namespace Sdl
