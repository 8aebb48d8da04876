/*
 * Answers the solver's questions by turning a row into a list of options per cell and running a
 * search over those lists. Solve and MinimumMoves use SolutionSearch, while Scrambles uses
 * ScrambleSearch, which walks whole rows and judges the text of each. Both searches go through
 * RunWithin, which charges their steps to the SearchBudget. Input is checked before options are
 * built, since the searches write to arrays of MaxCells entries.
 */
#include "solver/Solver.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Format.h"
#include "rules/Calculator.h"
#include "solver/CellOptions.h"
#include "solver/EquationText.h"
#include "solver/PruningWalk.h"
#include "solver/RowCollectors.h"
#include "solver/SolutionSearch.h"
#include "solver/SuffixBounds.h"

namespace {

void CheckLength(std::size_t cells) {
    if (cells > static_cast<std::size_t>(Solver::MaxCells)) {
        throw std::out_of_range(Engine::Format(
            "the equation has {0} characters; at most {1} can be solved", cells, Solver::MaxCells));
    }
}

// Runs a search to its end on what is left of the budget, and spends what it took.
template <class Search>
void RunWithin(Search& search, SearchBudget& budget, int moves) {
    // Each search counts its own steps from zero, so a later search of the same task gets just
    // what the earlier ones left.
    const std::uint64_t available = budget.Left();
    bool over = false;
    try {
        over = search.Advance(available);
    } catch (...) {
        // A search can throw halfway, as Keep does when its list is full; its steps are charged
        // here before the error goes on.
        budget.Spend(search.Steps());
        throw;
    }
    // Charged before the test below, so that running out also leaves the budget spent. The count
    // may pass the limit, since SolutionSearch adds 64 steps at once for a row it hands on; Spend
    // cuts it to what is left.
    budget.Spend(search.Steps());
    if (!over) {
        throw SearchBudget::TooManyRows(available, moves);
    }
}

// Every well-formed row of scramble options within the budget, each handed to CollectScrambles.
class ScrambleSearch {
public:
    ScrambleSearch(const Options& options, int budget, MoveRules rules)
        : options(options),
          bounds(options, budget, rules),
          budget(budget),
          visitor(*this),
          walk(options, bounds, budget, visitor) {
        walk.Begin(0, LeftStart, {});
    }

    bool Advance(std::uint64_t until) { return walk.Advance(until); }
    std::uint64_t Steps() const { return walk.Steps(); }

    std::vector<std::string> found;

private:
    struct Visitor {
        static constexpr bool Balances = true;
        static constexpr bool Drains = false;
        explicit Visitor(ScrambleSearch& search) : search(search) {}
        ScrambleSearch& search;

        bool StepReady(std::size_t, const SuffixBounds::Step&, const SideValue&) { return true; }
        // Writes over the character an earlier branch left in this cell. The side value is not
        // fed, because Keep judges the finished text instead.
        bool Take(std::size_t cell, const SuffixBounds::Step&, const Option& option, MatchCost,
                  SideValue&) {
            search.text[cell] = option.character;
            return true;
        }
        bool Leaf(Syntax state, MatchCost cost, const SideValue&) {
            // The state says that the row ended in a number after the equal sign; its cost must
            // also pass the balance test of the move rules.
            if (state == RightNumber && search.bounds.Balanced(cost)) {
                search.Keep();
            }
            return true;
        }
        bool Drain(std::uint64_t&, std::uint64_t) { return true; }
        bool Stopped() const { return false; }
    };

    void Keep() {
        const std::string_view row(text.data(), options.size());
        if (!Calculator::IsRight(row)) {
            // Tested before adding, so a list of exactly MaxSolutions is still answered and the
            // next false row throws. Right rows are passed over and do not count.
            if (found.size() == Solver::MaxSolutions) {
                throw SearchTooBig(Engine::Format(
                    "more than {0} scrambles within {1} move{2}; ask for fewer moves or a shorter "
                    "equation",
                    Solver::MaxSolutions, budget, budget == 1 ? "" : "s"));
            }
            found.emplace_back(row);
        }
    }

    const Options& options;
    SuffixBounds bounds;
    int budget;
    Visitor visitor;
    // Built from bounds and visitor, so it has to stay declared after them: members are
    // initialised in the order of declaration.
    PruningWalk<Visitor> walk;
    std::array<char, Solver::MaxCells> text{};
};

}  // namespace

std::string_view ToString(MoveRules rules) {
    return rules == MoveRules::Game ? "game" : "move-only";
}

// Takes the names ToString gives, letter for letter: "Game" yields nothing.
std::optional<MoveRules> ParseMoveRules(std::string_view text) {
    if (text == "game") {
        return MoveRules::Game;
    }
    if (text == "move-only") {
        return MoveRules::MoveOnly;
    }
    return std::nullopt;
}

void Solver::CheckMoves(int moves) {
    if (moves < 0 || moves > Solver::MaxMoves) {
        throw std::out_of_range(
            Engine::Format("a move budget must be 0 to {0}, not {1}", Solver::MaxMoves, moves));
    }
}

void Solver::CheckRow(std::span<const CellMask> row) {
    CheckLength(row.size());
    for (const CellMask mask : row) {
        if (mask >= GlyphTable::MaskCount) {
            throw std::out_of_range("a cell holds positions beyond 13");
        }
    }
}

std::vector<CellMask> Solver::RowOf(std::string_view equation) {
    // The alphabet comes first, so a bad character is reported even when the text is also too
    // long, and CanonicalForm is asked about accepted characters alone.
    if (const auto error = EquationText::AlphabetError(equation)) {
        throw std::out_of_range(*error);
    }
    CheckLength(equation.size());
    std::vector<CellMask> row;
    row.reserve(equation.size());
    for (const char c : equation) {
        row.push_back(GlyphTable::CanonicalForm(c));
    }
    return row;
}

std::vector<Solution> Solver::Solve(std::string_view equation, int moves) const {
    return Solve(RowOf(equation), moves);
}

std::vector<Solution> Solver::Solve(std::span<const CellMask> row, int moves) const {
    SearchBudget budget;
    return Solve(row, moves, budget);
}

std::vector<Solution> Solver::Solve(std::span<const CellMask> row, int moves,
                                    SearchBudget& budget) const {
    CheckMoves(moves);
    CheckRow(row);
    if (row.empty()) {
        return {};  // nothing reads as a right equation
    }
    const Options options = TargetOptions(row, moves, rules);
    CollectSolutions collect{options, moves, {}, {}};
    SolutionSearch search(options, moves, rules, budget.SideBytes(), collect);
    RunWithin(search, budget, moves);

    std::vector<Solution> solutions;
    solutions.reserve(collect.found.size());
    for (auto& [text, best] : collect.found) {
        auto end = MasksOf(options, best);
        // Reads `end`, so it has to run before the next line moves `end` away.
        auto path = MovesBetween(row, end);
        solutions.push_back({text, best.cost.removed, std::move(end), std::move(*path)});
    }
    // Each text was collected once, so cost and then text leave no ties and the order is the same
    // on every run.
    std::sort(solutions.begin(), solutions.end(), [](const Solution& a, const Solution& b) {
        return a.cost != b.cost ? a.cost < b.cost : a.equation < b.equation;
    });
    return solutions;
}

std::optional<int> Solver::MinimumMoves(std::string_view equation, int limit) const {
    SearchBudget budget;
    return MinimumMoves(equation, limit, budget);
}

std::optional<int> Solver::MinimumMoves(std::string_view equation, int limit,
                                        SearchBudget& budget) const {
    CheckMoves(limit);
    const auto row = RowOf(equation);
    if (Calculator::IsRight(equation)) {
        return 0;
    }
    // Tries budgets from 1 upwards, so the first that finds a row is the least. With limit 3 and a
    // row two moves away, round 1 finds nothing, round 2 returns 2 and round 3 is not run. The
    // rounds share one SearchBudget, and with limit 0 a false equation gets nothing.
    for (int moves = 1; moves <= limit; ++moves) {
        const Options options = TargetOptions(row, moves, rules);
        FindAny find;
        SolutionSearch search(options, moves, rules, budget.SideBytes(), find);
        RunWithin(search, budget, moves);
        if (find.found) {
            return moves;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Solver::Scrambles(std::string_view solution, int moves) const {
    SearchBudget budget;
    return Scrambles(solution, moves, budget);
}

std::vector<std::string> Solver::Scrambles(std::string_view solution, int moves,
                                           SearchBudget& budget) const {
    CheckMoves(moves);
    // Owns the cell lists that `options` points into, so it must stay unchanged and alive until
    // the search has ended.
    const std::vector<CellOptions> lists = ScrambleOptions(RowOf(solution), moves);
    Options options;
    for (const CellOptions& list : lists) {
        options.push_back(&list);
    }
    ScrambleSearch search(options, moves, rules);
    RunWithin(search, budget, moves);
    std::sort(search.found.begin(), search.found.end());
    // `found` is a member of a local object, which a plain return would copy; the move avoids
    // that.
    return std::move(search.found);
}
