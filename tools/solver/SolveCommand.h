#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

// matchsticks-solve EQUATION [--moves K] [--rules game|move-only] [--json]
// Prints the least number of moves the equation needs and every distinct solution within K
// moves (K defaults to that least number). Exit status: 0 with solutions, 1 with none within the
// budget, 2 for a bad command line or a bad equation.
class SolveCommand {
public:
    // Budget searched for the least number of moves when no --moves is given.
    static constexpr int DefaultSearchLimit = 4;

    SolveCommand() = delete;

    // `args` excludes the program name.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
    static void PrintHelp(std::ostream& out);
};
