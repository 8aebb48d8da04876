/*
 * Passes the arguments after the program name to RunSynthCommand and its status to
 * Engine::CheckOutput; a standard exception that escapes is reported on the error stream and
 * returns SynthBadInput.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/cli/OutputCheck.h"
#include "tools/synth/SynthCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        return Engine::CheckOutput(std::cout, std::cerr, "matchsticks-synth",
                                   RunSynthCommand(args, std::cout, std::cerr));
    } catch (const std::exception& error) {
        std::cerr << "matchsticks-synth: " << error.what() << "\n";
        return SynthBadInput;
    }
}
