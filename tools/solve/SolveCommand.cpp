/*
 * Solves one equation from the command line and reports the result as text or JSON, with an SVG
 * picture on request. Run drives it all: Parse fills an Options, the Solver finds the least number
 * of moves unless a budget was given, and Solve then lists the solutions within that budget. The
 * report is written before the picture, so a picture that can't be written leaves the report in
 * place but still changes the exit status. Problems end as a message on the error stream and a
 * status, except for exceptions that Run does not name, which pass to the caller.
 */
#include "tools/solve/SolveCommand.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/cli/CommandLine.h"
#include "engine/files/AtomicFile.h"
#include "engine/log/Format.h"
#include "solver/Solver.h"
#include "tools/solve/SolutionPicture.h"

namespace {

constexpr std::string_view Program = "matchsticks-solve";

struct Options {
    // A view, not a copy: the argument text must outlive the Options.
    std::string_view equation;
    // Empty means that the least number of moves is searched for and becomes the budget.
    std::optional<int> moves;
    MoveRules rules = MoveRules::Game;
    bool json = false;
    bool help = false;
    std::optional<std::string> svg;  // where to draw the puzzle and its solutions
};

// Builds the option table used both for parsing and for the help text. Its handlers write through
// references to `options`, so the returned CommandLine must not outlive that object.
Engine::CommandLine CommandLineOf(Options& options) {
    Engine::CommandLine line;
    line.Option("--moves", "K",
                Engine::Format("search within K moves (0 to {0}); by default K is the least\n"
                               "number of moves, searched up to {1}",
                               Solver::MaxMoves, SolveCommand::DefaultSearchLimit),
                [&options](std::string_view text) {
                    options.moves = Engine::NumberArgument("--moves", text, 0, Solver::MaxMoves);
                })
        .Option("--rules", "R", "game (default): matches may be deleted; move-only: they may not",
                [&options](std::string_view text) {
                    options.rules = Engine::ChoiceArgument("--rules", text, ParseMoveRules(text),
                                                           "game or move-only");
                })
        .Flag("--json", "print one JSON object instead of text", options.json)
        .Option("--svg", "PICTURE",
                "also draw the puzzle and each solution in matches, the moved ones\n"
                "marked, as an SVG file",
                [&options](std::string_view text) { options.svg = std::string(text); })
        .Flag("-h, --help", "print this help", options.help);
    return line;
}

Options Parse(std::span<const std::string_view> args) {
    Options options;
    const auto equations = CommandLineOf(options).Parse(args);
    // Checked even when help is asked for; only the missing equation is excused by --help.
    if (equations.size() > 1) {
        throw Engine::CommandLineError("one equation at a time; \"" + std::string(equations[1]) +
                                       "\" is a second");
    }
    if (equations.empty() && !options.help) {
        throw Engine::CommandLineError("no equation given");
    }
    if (!equations.empty()) {
        options.equation = equations.front();
    }
    return options;
}

// A count with its noun: 1 gives "1 move", while 0 and 2 give "0 moves" and "2 moves".
std::string Plural(int count, std::string_view word) {
    return Engine::Format("{0} {1}{2}", count, word, count == 1 ? "" : "s");
}

// Cells count from 0 inside the program and from 1 in the output, while positions already start at
// 1. A move from cell 0, position 3 to cell 2, position 7 reads "cell 1: 3 -> cell 3: 7".
std::string MoveText(const MatchMove& move) {
    const std::string from =
        Engine::Format("cell {0}: {1}", move.from.cell + 1, move.from.position);
    if (!move.to) {
        return from + " -> delete";
    }
    return Engine::Format("{0} -> cell {1}: {2}", from, move.to->cell + 1, move.to->position);
}

// Shifts the cell as MoveText does, so that both output forms name the same cell alike.
nlohmann::ordered_json PlaceJson(const MatchPlace& place) {
    return {{"cell", place.cell + 1}, {"position", place.position}};
}

void PrintJson(std::ostream& out, const Options& options, int budget,
               const std::vector<Solution>& solutions) {
    // Made an array explicitly, so that no solutions print as [] and not as null. The ordered type
    // keeps the keys in the order written here.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& solution : solutions) {
        nlohmann::ordered_json moves = nlohmann::ordered_json::array();
        for (const auto& move : solution.moves) {
            moves.push_back(
                {{"from", PlaceJson(move.from)},
                 {"to", move.to ? PlaceJson(*move.to) : nlohmann::ordered_json(nullptr)}});
        }
        list.push_back(
            {{"equation", solution.equation}, {"cost", solution.cost}, {"moves", moves}});
    }
    // The budget is the one really used, which may be the least number found and not an argument.
    // The minimum is the first solution's cost, so the list must come cheapest first; it is null
    // when there is none.
    const nlohmann::ordered_json document = {
        {"equation", std::string(options.equation)},
        {"rules", std::string(ToString(options.rules))},
        {"budget", budget},
        {"minimum", solutions.empty() ? nlohmann::ordered_json(nullptr)
                                      : nlohmann::ordered_json(solutions.front().cost)},
        {"solutions", list}};
    // dump() without an indent keeps the whole object on one line.
    out << document.dump() << '\n';
}

void PrintText(std::ostream& out, const Options& options, int budget,
               const std::vector<Solution>& solutions) {
    const std::string rules = Engine::Format("({0} rules)", ToString(options.rules));
    if (solutions.empty()) {
        out << Engine::Format("{0}: no solution within {1} {2}\n", options.equation,
                              Plural(budget, "move"), rules);
        return;
    }
    // Takes the first solution's cost as the least, as PrintJson does, and so relies on the same
    // order.
    out << Engine::Format("{0}: needs {1}; {2} within {3} {4}\n", options.equation,
                          Plural(solutions.front().cost, "move"),
                          Plural(static_cast<int>(solutions.size()), "solution"),
                          Plural(budget, "move"), rules);
    for (const auto& solution : solutions) {
        std::string moves;
        for (const auto& move : solution.moves) {
            if (!moves.empty()) {
                moves += ", ";
            }
            moves += MoveText(move);
        }
        // A solution without moves, for an equation that already holds, gets no trailing separator
        // after its cost.
        out << Engine::Format("  {0}  ({1}){2}{3}\n", solution.equation,
                              Plural(solution.cost, "move"), moves.empty() ? "" : "  ", moves);
    }
}

}  // namespace

void SolveCommand::PrintHelp(std::ostream& out) {
    // CommandLineOf needs an Options to bind its handlers to, although printing the help never
    // runs them. The usage line below is also written out in Run, so a new option belongs in both.
    Options unused;
    out << Engine::Format(
               "usage: {0} EQUATION [--moves K] [--rules game|move-only] [--json] [--svg PICTURE]\n"
               "\n"
               "Solves a matchstick equation as the game plays it: each move picks up one match "
               "and\n"
               "drops it on any free match position of any cell, or deletes it.\n"
               "\n"
               "Prints the least number of moves the equation needs and every distinct solution\n"
               "within K moves, each with its cost and one shortest list of moves. A move is "
               "written\n"
               "\"cell C: P -> cell D: Q\" (cells count from 1, P and Q are match positions 1 to "
               "13)\n"
               "or \"cell C: P -> delete\". Solutions are told apart by the equation they read "
               "as.\n"
               "\n",
               Program)
        << CommandLineOf(unused).Help()
        << "\n"
           "Exit status: 0 solved; 1 no solution within the budget, or not an equation; 2 wrong "
           "usage.\n";
}

int SolveCommand::Run(std::span<const std::string_view> args, std::ostream& out,
                      std::ostream& err) {
    Options options;
    try {
        options = Parse(args);
    } catch (const Engine::CommandLineError& error) {
        err << Program << ": " << error.what() << "\n"
            << "usage: " << Program
            << " EQUATION [--moves K] [--rules game|move-only] [--json] [--svg PICTURE]"
            << " (--help for more)\n";
        return ExitUsage;
    }
    // Help comes before any solving, since Parse lets the equation be missing in this case.
    if (options.help) {
        PrintHelp(out);
        return ExitSolved;
    }
    try {
        const Solver solver(options.rules);
        // One budget for the whole run: the least number of moves and the solutions.
        SearchBudget work;
        int budget = options.moves.value_or(DefaultSearchLimit);
        // If no solution lies within the default limit, the budget stays at that limit, 4, and the
        // report names it. Otherwise it shrinks to the least number, so only the cheapest
        // solutions are listed.
        if (!options.moves) {
            if (const auto least =
                    solver.MinimumMoves(options.equation, DefaultSearchLimit, work)) {
                budget = *least;
            }
        }
        // Gets the same `work` as the search for the minimum, so both draw on one allowance.
        const auto solutions = solver.Solve(Solver::RowOf(options.equation), budget, work);
        if (options.json) {
            PrintJson(out, options, budget, solutions);
        } else {
            PrintText(out, options, budget, solutions);
        }
        // Drawn even without solutions; the picture then shows the puzzle alone.
        if (options.svg) {
            // Caught here and not below because the message names the file and the reason.
            try {
                Engine::AtomicFile::Write(*options.svg,
                                          SolutionPicture(options.equation, solutions));
            } catch (const Engine::FileNotWritten& failure) {
                err << Program << ": " << failure.File() << ": cannot write: " << failure.Reason()
                    << "\n";
                return ExitBadInput;
            }
        }
        // No solution shares its status with bad input, so a script can tell it from wrong usage
        // but not from an invalid equation.
        return solutions.empty() ? ExitBadInput : ExitSolved;
    } catch (const std::out_of_range& error) {
        err << Program << ": " << error.what() << "\n";
        return ExitBadInput;
    } catch (const SearchTooBig& error) {
        err << Program << ": " << error.what() << "\n";
        return ExitBadInput;
    }
}
