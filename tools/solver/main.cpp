/*
 * Passes the program's arguments, without its name, to the solve command and returns its status.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/solver/SolveCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return SolveCommand::Run(args, std::cout, std::cerr);
}
