/*
 * Passes the arguments to RunLevelsCommand and its status through CheckOutput; a standard
 * exception that gets this far becomes one line on std::cerr and ExitBadInput.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/cli/OutputCheck.h"
#include "engine/log/Console.h"
#include "tools/levels/LevelsCommand.h"

int main(int argc, char** argv) {
    // The calculator's diagnostics (an unreadable cell) are not for the author's terminal.
    Engine::Console::SetEnabled(false);
    // Skips the program name; the views point into argv, which outlives them.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        return Engine::CheckOutput(std::cout, std::cerr, "matchsticks-levels",
                                   RunLevelsCommand(args, std::cout, std::cerr));
    } catch (const std::exception& error) {
        std::cerr << "matchsticks-levels: " << error.what() << "\n";
        return ExitBadInput;
    }
}
