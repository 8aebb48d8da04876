/*
 * Hands the arguments after the program name to SolveCommand::Run and passes its status through
 * Engine::CheckOutput; a standard exception that Run lets through becomes a message on the error
 * stream and status 1.
 */
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/cli/OutputCheck.h"
#include "engine/log/Console.h"
#include "tools/solve/SolveCommand.h"

int main(int argc, char** argv) {
    Engine::Console::SetEnabled(false);  // the rules' diagnostics are not for the author
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        return Engine::CheckOutput(std::cout, std::cerr, "matchsticks-solve",
                                   SolveCommand::Run(args, std::cout, std::cerr));
    } catch (const std::exception& error) {
        std::cerr << "matchsticks-solve: " << error.what() << "\n";
        return SolveCommand::ExitBadInput;
    }
}
