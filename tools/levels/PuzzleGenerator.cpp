#include "tools/levels/PuzzleGenerator.h"

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>

#include "engine/log/Format.h"
#include "rules/Calculator.h"
#include "solver/EquationText.h"
#include "solver/RowSurvey.h"

namespace {

constexpr std::string_view Operators = "+-*/";

// Whether some number of two or more digits starts with 0 ("05"), which no player writes.
bool HasLeadingZero(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const bool starts = i == 0 || !(text[i - 1] >= '0' && text[i - 1] <= '9');
        if (starts && text[i] == '0' && text[i + 1] >= '0' && text[i + 1] <= '9') {
            return true;
        }
    }
    return false;
}

// Whether both sides have a value: a puzzle that shows a division by zero is no fair puzzle.
bool SidesHaveValues(std::string_view text) {
    const std::size_t equal = text.find('=');
    return equal != std::string_view::npos &&
           Calculator::EvaluateSide(text.substr(0, equal)).has_value() &&
           Calculator::EvaluateSide(text.substr(equal + 1)).has_value();
}

// Whether every division in a well-formed equation leaves no remainder.
bool DivisionsExact(std::string_view text) {
    std::int64_t term = 0;
    char joiner = '\0';
    std::size_t i = 0;
    while (i < text.size()) {
        if (!(text[i] >= '0' && text[i] <= '9')) {
            joiner = text[i++];
            continue;
        }
        std::int64_t number = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            number = std::min<std::int64_t>(number * 10 + (text[i] - '0'), 1'000'000'000'000);
        }
        if (joiner == '/') {
            if (number == 0 || term % number != 0) {
                return false;
            }
            term /= number;
        } else if (joiner == '*') {
            term = std::min<std::int64_t>(term * number, 1'000'000'000'000);
        } else {
            term = number;
        }
    }
    return true;
}

// Whether a side of the equation starts with a sign ("-3=3").
bool SignInFront(std::string_view text) {
    const std::size_t equal = text.find('=');
    const auto sign = [&](std::size_t at) {
        return at < text.size() && (text[at] == '+' || text[at] == '-');
    };
    return sign(0) || (equal != std::string_view::npos && sign(equal + 1));
}

// What a player takes for a right equation: every cell an accepted form, no number with a
// leading zero, no sign in front of a side, and divisions that come out even.
bool IsPlain(const Solution& solution) {
    const std::string_view text = solution.equation;
    return std::all_of(solution.row.begin(), solution.row.end(), GlyphTable::IsForm) &&
           !HasLeadingZero(text) && !SignInFront(text) && DivisionsExact(text);
}

// Checks a shape and counts the equations it stands for.
std::uint64_t Fillings(std::string_view shape) {
    if (shape.empty()) {
        throw std::invalid_argument("a shape is empty");
    }
    std::uint64_t count = 1;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = shape[i];
        if (c == '#' || c == '?') {
            count *= c == '#' ? 10 : Operators.size();
            if (count > PuzzleGenerator::MaxFillings) {
                throw std::invalid_argument(
                    Engine::Format("shape {0} stands for more than {1} equations; give it fewer "
                                   "placeholders",
                                   shape, PuzzleGenerator::MaxFillings));
            }
        } else if (!GlyphTable::InAlphabet(c)) {
            // Name the character as the alphabet check would, but for a shape.
            std::string copy(shape);
            for (char& k : copy) {
                k = k == '#' ? '0' : (k == '?' ? '+' : k);
            }
            const auto error = EquationText::AlphabetError(copy);
            throw std::invalid_argument(
                Engine::Format("shape {0}: {1}; use # for a digit and ? for an operator", shape,
                               error.value_or("bad character")));
        }
    }
    if (shape.size() > static_cast<std::size_t>(Solver::MaxCells)) {
        throw std::invalid_argument(
            Engine::Format("shape {0} is longer than {1} characters", shape, Solver::MaxCells));
    }
    return count;
}

// The same shuffle on every platform: std::shuffle's steps are the library's choice.
template <class T>
void Shuffle(std::vector<T>& items, std::mt19937& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const std::size_t j = random() % i;
        std::swap(items[i - 1], items[j]);
    }
}

// Whether the puzzle has a digit exactly where one of the shapes has '#'.
bool KeepsAShape(std::string_view puzzle, const std::vector<std::string>& shapes) {
    return std::any_of(shapes.begin(), shapes.end(), [&](const std::string& shape) {
        if (shape.size() != puzzle.size()) {
            return false;
        }
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const bool digit = puzzle[i] >= '0' && puzzle[i] <= '9';
            const bool wanted = shape[i] == '#' || (shape[i] >= '0' && shape[i] <= '9');
            if (digit != wanted) {
                return false;
            }
        }
        return true;
    });
}

// The texts with one "-" and one "=" exchanged. In the game that is one move (a bar of the
// equal sign dropped on the minus leaves a minus and makes an equal sign), which the scrambles
// of canonical forms do not see: they draw the minus as the middle bar only.
std::vector<std::string> EqualSwaps(std::string_view equation) {
    std::vector<std::string> swaps;
    for (std::size_t i = 0; i < equation.size(); ++i) {
        for (std::size_t j = 0; j < equation.size(); ++j) {
            if (equation[i] == '-' && equation[j] == '=') {
                std::string swapped(equation);
                std::swap(swapped[i], swapped[j]);
                swaps.push_back(std::move(swapped));
            }
        }
    }
    return swaps;
}

// Puzzles that may need `moves` moves to become `source`: its scrambles, and the scrambles of
// its equal swaps by one move fewer.
std::vector<std::string> Candidates(const Solver& solver, std::string_view source, int moves,
                                    SearchBudget& budget) {
    std::vector<std::string> candidates = solver.Scrambles(source, moves, budget);
    for (auto& swapped : EqualSwaps(source)) {
        if (moves > 1) {
            for (auto& further : solver.Scrambles(swapped, moves - 1, budget)) {
                candidates.push_back(std::move(further));
            }
        }
        if (!Calculator::IsRight(swapped)) {
            candidates.push_back(std::move(swapped));
        }
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

}  // namespace

std::vector<std::string> PuzzleGenerator::RightEquations(std::string_view shape) {
    const std::uint64_t count = Fillings(shape);
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == '#' || shape[i] == '?') {
            slots.push_back(i);
        }
    }
    std::vector<std::string> equations;
    std::string text(shape);
    for (std::uint64_t n = 0; n < count; ++n) {
        std::uint64_t rest = n;
        for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
            if (shape[*slot] == '#') {
                text[*slot] = static_cast<char>('0' + rest % 10);
                rest /= 10;
            } else {
                text[*slot] = Operators[rest % Operators.size()];
                rest /= Operators.size();
            }
        }
        if (!HasLeadingZero(text) && Calculator::IsRight(text)) {
            equations.push_back(text);
        }
    }
    std::sort(equations.begin(), equations.end());
    return equations;
}

std::vector<PuzzleGenerator::Puzzle> PuzzleGenerator::Generate(const Settings& settings) {
    SearchBudget budget;
    std::string stopped;
    auto puzzles = Generate(settings, budget, stopped);
    if (!stopped.empty()) {
        throw SearchTooBig(stopped);
    }
    return puzzles;
}

namespace {

using Settings = PuzzleGenerator::Settings;
using Puzzle = PuzzleGenerator::Puzzle;

void CheckSettings(const Settings& settings) {
    if (settings.shapes.empty()) {
        throw std::invalid_argument("no shape given");
    }
    if (settings.moves < 1 || settings.moves > Solver::MaxMoves) {
        throw std::invalid_argument(
            Engine::Format("moves must be 1 to {0}, not {1}", Solver::MaxMoves, settings.moves));
    }
    if (settings.minGrade < 1 || settings.maxGrade > 5 || settings.minGrade > settings.maxGrade) {
        throw std::invalid_argument("grades run from 1 to 5, the lowest first");
    }
    std::uint64_t total = 0;
    for (const auto& shape : settings.shapes) {
        total += Fillings(shape);
        if (total > PuzzleGenerator::MaxFillings) {
            throw std::invalid_argument(Engine::Format(
                "the shapes stand for more than {0} equations", PuzzleGenerator::MaxFillings));
        }
    }
}

// Every right equation of the shapes, once each.
std::vector<std::string> SourcesOf(const Settings& settings) {
    std::vector<std::string> sources;
    for (const auto& shape : settings.shapes) {
        for (auto& equation : PuzzleGenerator::RightEquations(shape)) {
            sources.push_back(std::move(equation));
        }
    }
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    if (sources.empty()) {
        throw std::invalid_argument("the shapes stand for no right equation");
    }
    return sources;
}

// The budget of the whole run is spent: the generator stops with the puzzles it has.
struct OutOfBudget {
    std::string why;
};

// One search of the run. A search too big on its own is the caller's error, as before; one that
// only found the run's budget spent ends the run.
template <class Search>
auto Within(const SearchBudget& budget, Search&& search) {
    try {
        return search();
    } catch (const SearchTooBig& error) {
        if (!budget.Exhausted()) {
            throw;
        }
        throw OutOfBudget{error.what()};
    }
}

// One run of the generator: round after round, each source gives its next acceptable puzzle, so
// that the puzzles spread over many solutions rather than crowd around the first few.
class Generation {
public:
    Generation(const Settings& settings, SearchBudget& budget)
        : settings(settings),
          budget(budget),
          solver(settings.rules),
          random(settings.seed),
          taken(settings.avoid) {}

    std::vector<Puzzle> Run(std::vector<std::string> sources) {
        Shuffle(sources, random);
        for (auto& source : sources) {
            pending.push_back({std::move(source), std::nullopt, 0});
        }
        AvoidTheKnownMoves();
        bool progress = true;
        while (puzzles.size() < settings.count && progress) {
            progress = false;
            for (Source& source : pending) {
                if (puzzles.size() >= settings.count) {
                    break;
                }
                if (auto puzzle = NextPuzzle(source)) {
                    Take(std::move(*puzzle));
                    progress = true;
                }
            }
        }
        return TakePuzzles();
    }

    // The puzzles made so far, also after a run that stopped early.
    std::vector<Puzzle> TakePuzzles() { return std::move(puzzles); }

private:
    struct Source {
        std::string equation;
        std::optional<std::vector<std::string>> scrambles;  // made when first needed
        std::size_t next = 0;
    };

    // The texts to avoid are only known by their text; their move keys are worked out here.
    void AvoidTheKnownMoves() {
        for (const auto& text : settings.avoid) {
            if (EquationText::AlphabetError(text) || Calculator::IsRight(text)) {
                continue;
            }
            try {
                const auto solutions = Within(budget, [&] {
                    return solver.Solve(Solver::RowOf(text), settings.moves, budget);
                });
                if (!solutions.empty()) {
                    takenKeys.insert(NearRepeat::MoveKey(text, solutions.front()));
                }
            } catch (const std::out_of_range&) {
            } catch (const SearchTooBig&) {
            }
        }
    }

    const std::vector<std::string>& ScramblesOf(Source& source) {
        if (!source.scrambles) {
            source.scrambles = Within(budget, [&] {
                return Candidates(solver, source.equation, settings.moves, budget);
            });
            kept += source.scrambles->size();
            if (kept > PuzzleGenerator::MaxCandidates) {
                throw OutOfBudget{Engine::Format("more than {0} candidate puzzles to keep",
                                                 PuzzleGenerator::MaxCandidates)};
            }
            Shuffle(*source.scrambles, random);
        }
        return *source.scrambles;
    }

    std::optional<Puzzle> NextPuzzle(Source& source) {
        const std::vector<std::string>& scrambles = ScramblesOf(source);
        while (source.next < scrambles.size()) {
            if (auto puzzle = Judge(scrambles[source.next++])) {
                return puzzle;
            }
        }
        return std::nullopt;
    }

    // Whether a candidate is worth solving at all: new, with no leading zero, both sides with a
    // value, in a shape when it must be.
    bool WorthSolving(const std::string& candidate) {
        return tried.insert(candidate).second && !HasLeadingZero(candidate) &&
               SidesHaveValues(candidate) &&
               (!settings.shaped || KeepsAShape(candidate, settings.shapes));
    }

    bool SolutionsFit(const std::string& candidate, const std::vector<Solution>& solutions) const {
        const bool plain = settings.plain || settings.clean;
        const bool unique = settings.unique || settings.clean;
        return !solutions.empty() && solutions.front().cost == settings.moves &&
               (!unique || solutions.size() == 1) &&
               (!plain || (!SignInFront(candidate) &&
                           std::all_of(solutions.begin(), solutions.end(), IsPlain)));
    }

    bool ThemesFit(const std::vector<Theme>& themes) const {
        const auto carries = [&](Theme theme) {
            return std::find(themes.begin(), themes.end(), theme) != themes.end();
        };
        return std::all_of(settings.themes.begin(), settings.themes.end(), carries) &&
               !(settings.clean && carries(Theme::TrivialForm));
    }

    bool NearlyTaken(const std::string& candidate, const std::string& key) const {
        return takenKeys.count(key) > 0 ||
               std::any_of(taken.begin(), taken.end(), [&](const std::string& other) {
                   return other == candidate || NearRepeat::DiffersInOneCharacter(other, candidate);
               });
    }

    bool SurveyFits(const RowSurvey& survey) const {
        return survey.breadth >= settings.minBreadth && survey.breadth <= settings.maxBreadth &&
               !(settings.clean && (survey.LookAlikeWin() || survey.VariantWin()));
    }

    // The candidate as a puzzle, when it passes every setting; the cheap checks first.
    std::optional<Puzzle> Judge(const std::string& candidate) {
        if (!WorthSolving(candidate)) {
            return std::nullopt;
        }
        if (budget.Exhausted()) {
            throw OutOfBudget{
                Engine::Format("its search budget of {0} steps is spent", budget.Steps())};
        }
        auto solutions = Within(
            budget, [&] { return solver.Solve(Solver::RowOf(candidate), settings.moves, budget); });
        if (!SolutionsFit(candidate, solutions)) {
            return std::nullopt;
        }
        const Difficulty difficulty = Difficulty::Of(candidate, solutions);
        if (difficulty.Grade() < settings.minGrade || difficulty.Grade() > settings.maxGrade) {
            return std::nullopt;
        }
        auto themes = ThemesOf(candidate, solutions.front());
        if (!ThemesFit(themes) ||
            NearlyTaken(candidate, NearRepeat::MoveKey(candidate, solutions.front()))) {
            return std::nullopt;
        }
        const RowSurvey survey = Within(budget, [&] {
            return RowSurvey::Of(candidate, std::min(settings.moves, RowSurvey::MaxMoves),
                                 settings.rules, budget);
        });
        if (!SurveyFits(survey)) {
            return std::nullopt;
        }
        return Puzzle{candidate, std::move(solutions), difficulty, survey.breadth,
                      std::move(themes)};
    }

    void Take(Puzzle puzzle) {
        taken.push_back(puzzle.equation);
        takenKeys.insert(NearRepeat::MoveKey(puzzle.equation, puzzle.solutions.front()));
        puzzles.push_back(std::move(puzzle));
    }

    const Settings& settings;
    SearchBudget& budget;
    const Solver solver;
    std::mt19937 random;
    std::vector<Source> pending;
    std::set<std::string> tried;
    std::vector<Puzzle> puzzles;
    // What new puzzles must not nearly repeat: the texts to avoid and the puzzles kept so far,
    // and the move keys of both.
    std::vector<std::string> taken;
    std::set<std::string> takenKeys;
    std::size_t kept = 0;  // candidates held by the sources
};

void SortEasiestFirst(std::vector<Puzzle>& puzzles) {
    std::sort(puzzles.begin(), puzzles.end(), [](const Puzzle& a, const Puzzle& b) {
        const auto key = [](const Puzzle& p) {
            return std::tuple(p.difficulty.Grade(), p.breadth, p.difficulty.Score(), p.equation);
        };
        return key(a) < key(b);
    });
}

}  // namespace

std::vector<PuzzleGenerator::Puzzle> PuzzleGenerator::Generate(const Settings& settings,
                                                               SearchBudget& budget,
                                                               std::string& stopped) {
    stopped.clear();
    CheckSettings(settings);
    Generation run(settings, budget);
    std::vector<Puzzle> puzzles;
    try {
        puzzles = run.Run(SourcesOf(settings));
    } catch (const OutOfBudget& out) {
        stopped = out.why;
        puzzles = run.TakePuzzles();
    }
    SortEasiestFirst(puzzles);
    return puzzles;
}
