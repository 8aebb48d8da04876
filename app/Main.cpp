#include <iostream>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/GameStartup.h"
#include "app/Options.h"
#include "platform/sdl/SdlMain.h"

int main(int argc, char* argv[]) {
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
    return RunApp(options, GameSceneSetup(options.demo, options.autoplay));
}
