/*
 * Sets up signal handling, parses the arguments and turns the result of the run into the process
 * status. A command line that cannot be parsed ends with 2 before anything is opened.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/GameStartup.h"
#include "app/Options.h"
#include "app/StopSignals.h"
#include "platform/sdl/QuitRequest.h"
#include "platform/sdl/SdlMain.h"

int main(int argc, char* argv[]) {
    // Before SDL starts its threads; SDL's own handlers would answer only between frames.
    Sdl::LeaveStopSignalsToTheProgram();
    StopSignals::Install(Sdl::RequestQuit);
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
    // A received signal overrides whatever the run returned, following the shell convention: an
    // interrupt (2) gives 130.
    if (const int signal = StopSignals::Received()) {
        return 128 + signal;
    }
    return status;
}
