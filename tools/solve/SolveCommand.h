#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

// matchsticks-solve EQUATION [--moves K] [--rules game|move-only] [--json]; "--" ends the
// options, so that an equation may start with minus signs ("-- --1=1").
// Prints the least number of moves the equation needs and every distinct solution within K
// moves (K defaults to that least number). Exit status, as for every level authors' tool: 0 with
// solutions, 1 for a problem in the input (no solution within the budget, or a character outside
// the equation alphabet), 2 for wrong usage.
class SolveCommand {
public:
    // Budget searched for the least number of moves when no --moves is given.
    static constexpr int DefaultSearchLimit = 4;
    static constexpr int ExitSolved = 0;
    static constexpr int ExitBadInput = 1;
    static constexpr int ExitUsage = 2;

    SolveCommand() = delete;

    // `args` excludes the program name.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
    static void PrintHelp(std::ostream& out);
};
