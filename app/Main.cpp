#include <SDL.h>  // brings SDL_main where a platform needs it

#include <iostream>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/GameStartup.h"
#include "app/Options.h"
#include "app/StopSignals.h"

int main(int argc, char* argv[]) {
    // Before SDL starts its threads; SDL's own handlers would answer only between frames.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    StopSignals::Install([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    AppOptions options;
    try {
        options = ParseOptions(args);
    } catch (const OptionsError& error) {
        std::cerr << "matchsticks: " << error.what() << "\nTry 'matchsticks --help'.\n";
        return 2;
    }
    const int status = RunApp(options, GameSceneSetup(options.demo, options.autoplay));
    if (const int signal = StopSignals::Received()) {
        return 128 + signal;
    }
    return status;
}
