/*
 * Turns the words of the command line into one of four commands, which list a level file, judge
 * equations, check a level file or generate puzzles. RunLevelsCommand picks the command, and each
 * command returns the exit status itself. Reports and puzzles go to out, while error messages,
 * note lines and progress go to err, so a generated level file can be redirected on its own. The
 * option tables come from functions that tie them to a struct of the caller, and both the parser
 * and the help text use them. Check and Generate each spend one search budget per run; the
 * searching is left to LevelCheck and PuzzleGenerator.
 */
#include "tools/levels/LevelsCommand.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/cli/CommandLine.h"
#include "engine/log/Format.h"
#include "engine/log/Printable.h"
#include "rules/Calculator.h"
#include "rules/Question.h"
#include "solver/EquationText.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/PuzzleGenerator.h"
#include "tools/levels/RampPicture.h"
#include "tools/levels/TextFile.h"

namespace {

// The help is cut into three constants because Usage puts the option lists of check and generate
// between them.
constexpr std::string_view UsageHead = R"(usage: matchsticks-levels COMMAND [ARGS...]

Commands:
  show FILE             every level (number, title, step budget) and equation of a level file,
                        whether it holds as shown, and the text its row of glyphs reads back as
  judge EQUATION...     one line per equation, "3+3=6: right" or "6+4=4: not right"; a text
                        that is no equation is named by its place with the reason, and the
                        status is then 1
  check FILE            every equation: only 0-9 + - * / =, false as shown, solvable within its
                        level's step, no look-alike or variant-shape win, not a repeat; prints
                        its least number of moves, its distinct solutions within the step, its
                        grade (1 easy to 5 fiendish), its breadth (well-formed equations within
                        the step) and its themes, then each level's medians and the set's
                        figures; each problem is one line "FILE: level N, equation M: ..."; notes
                        (near-repeats, trivial forms, a falling ramp) end in (note)
)";

constexpr std::string_view UsageGenerate =
    R"(  generate SHAPE...     puzzles made from the right equations of the shapes ('#' a digit, '?'
                        one of + - * /, anything else itself: "#+#=#", "##?#=##"), each scrambled
                        by K legal moves and kept when it needs exactly K; printed easiest first
                        as a level file, or as a list
)";

constexpr std::string_view UsageTail = R"(  -h, --help            this text

"--" ends the options: the words after it are files, equations or shapes.
Exit status: 0 on success, 1 on a problem in the input, 2 on wrong usage.
)";

// Filled in while the command line parses; without --svg, svg stays empty and no picture is
// written.
struct CheckOptions {
    bool strict = false;
    std::optional<std::string> svg;
};

// The --svg handler keeps a reference to options, so options must outlive the returned command
// line and has its values only once Parse has run.
Engine::CommandLine CheckCommandLine(CheckOptions& options) {
    Engine::CommandLine line;
    line.Flag("--strict", "fail on notes as well", options.strict)
        .Option("--svg", "PICTURE",
                "also draw the ramp (both measures, level by level) as an SVG file",
                [&options](std::string_view text) { options.svg = std::string(text); })
        .WhenMissing("needs a file to write the picture to");
    return line;
}

// Only settings goes to PuzzleGenerator. The command reads the files in avoid itself and hands
// over their equations; title and list affect just the output.
struct GenerateOptions {
    PuzzleGenerator::Settings settings;
    std::optional<std::string> title;
    std::vector<std::string> avoid;  // level files
    bool list = false;
};

// Built from AllThemes, so the message for a wrong --theme follows that list. The separator goes
// in front of a name only when names already holds one.
std::string ThemeNames() {
    std::string names;
    for (const Theme t : AllThemes) {
        names += (names.empty() ? "" : ", ") + std::string(ToString(t));
    }
    return names;
}

// The handlers refer to options and its settings, which must outlive the returned command line.
// Limits on a single value are given here; those that need several values or the shapes are left
// to CheckSettings in the generator. --clean does not set unique or plain: SolutionsFit reads it
// as implying both.
Engine::CommandLine GenerateCommandLine(GenerateOptions& options) {
    PuzzleGenerator::Settings& settings = options.settings;
    Engine::CommandLine line;
    line.Option("--moves", "K", "moves each puzzle needs (default 1)",
                [&settings](std::string_view text) {
                    // DefaultTitle relies on this range, since it looks up the word for the number
                    // without a check of its own.
                    settings.moves = Engine::NumberArgument("--moves", text, 1, Solver::MaxMoves);
                })
        .Option("--count", "N", "at most N puzzles (default 20)",
                [&settings](std::string_view text) {
                    settings.count = static_cast<std::size_t>(
                        Engine::NumberArgument("--count", text, 1, 100000));
                })
        .Option("--seed", "S",
                "another seed, other puzzles (default 1); the same seed, the same output",
                [&settings](std::string_view text) {
                    // The seed starts a std::mt19937 whose numbers drive the generator's own
                    // Shuffle, so the order in which sources and candidates are tried does not
                    // depend on the standard library.
                    settings.seed = static_cast<std::uint32_t>(
                        Engine::NumberArgument("--seed", text, 0, 2147483647));
                })
        .Flag("--unique", "only puzzles with exactly one solution", settings.unique)
        .Flag("--plain",
              "only puzzles with no sign in front of a side whose solutions all look\n"
              "right to a player: no look-alike glyphs, no leading zeros or signs in\n"
              "front, divisions that come out even",
              settings.plain)
        .Option("--min-grade", "G", "only grades G and above (1 to 5)",
                [&settings](std::string_view text) {
                    // Each grade bound is checked alone: --min-grade 4 with --max-grade 2 gets
                    // through the parser, then CheckSettings throws and Generate returns
                    // ExitBadInput, not ExitUsage.
                    settings.minGrade = Engine::NumberArgument("--min-grade", text, 1, 5);
                })
        .Option("--max-grade", "G", "only grades up to G (1 to 5)",
                [&settings](std::string_view text) {
                    settings.maxGrade = Engine::NumberArgument("--max-grade", text, 1, 5);
                })
        .Option("--rules", "R", "game (default) or move-only: whether a match may be deleted",
                [&settings](std::string_view text) {
                    settings.rules = Engine::ChoiceArgument("--rules", text, ParseMoveRules(text),
                                                            "game or move-only");
                })
        .Option("--title", "TEXT",
                "the level's title (default \"Move one match\", \"Move two matches\", ...)",
                [&options](std::string_view text) { options.title = std::string(text); })
        .Flag("--clean",
              "only puzzles a level can ship: one solution, --plain, no look-alike or\n"
              "variant-shape win, no trivial solution form (x*0, x*1, x+0)",
              settings.clean)
        .Option("--theme", "T",
                "only puzzles whose solution carries theme T (repeatable); themes as\n"
                "check prints them: inside-digit, digit-to-digit, sign, operator,\n"
                "delete, across-equal, moved-equal, right-expression, three-operands,\n"
                "long-numbers, long-row, times-divide, trivial",
                [&settings](std::string_view text) {
                    // Each --theme adds to the list and ThemesFit wants all of them, so two themes
                    // ask for puzzles that carry both.
                    settings.themes.push_back(Engine::ChoiceArgument(
                        "--theme", text, ParseTheme(text), "one of " + ThemeNames()));
                })
        .Option("--avoid", "FILE",
                "no repeat or near-repeat of an equation of this level file (repeatable)",
                [&options](std::string_view text) { options.avoid.emplace_back(text); })
        .Flag("--shaped",
              "only puzzles with a digit wherever a shape has one and a sign or \"=\"\n"
              "wherever it has anything else",
              settings.shaped)
        .Option("--min-breadth", "B", "only breadths B and above",
                [&settings](std::string_view text) {
                    settings.minBreadth = static_cast<std::uint64_t>(
                        Engine::NumberArgument("--min-breadth", text, 0, 2147483647));
                })
        .Option("--max-breadth", "B", "only breadths up to B",
                [&settings](std::string_view text) {
                    // SurveyFits includes both bounds: with 10 and 20, breadths of exactly 10 and
                    // exactly 20 are kept.
                    settings.maxBreadth = static_cast<std::uint64_t>(
                        Engine::NumberArgument("--max-breadth", text, 0, 2147483647));
                })
        .Flag("--list",
              "one puzzle a line, with its grade, breadth, themes and solutions,\n"
              "instead of a level file",
              options.list);
    return line;
}

// Both command lines are built on throwaway options just for their help, so an option added to
// either table shows up here without a second edit.
std::string Usage() {
    CheckOptions unusedCheck;
    GenerateOptions unusedGenerate;
    return std::string(UsageHead) + CheckCommandLine(unusedCheck).Help(6) +
           std::string(UsageGenerate) + GenerateCommandLine(unusedGenerate).Help(6) +
           std::string(UsageTail);
}

// Returns the status so that a caller can report and leave in one statement. The whole help
// follows the message, on err rather than on out as with --help.
int UsageError(std::ostream& err, std::string_view what) {
    err << "matchsticks-levels: " << what << "\n" << Usage();
    return ExitUsage;
}

// The text a freshly built row of this equation reads back as (each character drawn in its
// canonical form). Throws std::out_of_range for a character outside the equation alphabet.
std::string ReadBack(std::string_view equation) {
    std::vector<MatchCode> row;
    row.reserve(equation.size());
    for (char c : equation) {
        row.push_back(Calculator::GetValue(c).code());
    }
    return Calculator::CodeToString(row);
}

// Goes on after a bad level or equation so that one run lists them all; status turns to
// ExitBadInput at the first and is never set back. Only a file that cannot be read or parsed ends
// the command at once.
int Show(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string reason;
    const auto text = ReadTextFile(path, reason);
    if (!text) {
        err << Engine::Printable(path) << ": cannot read: " << reason << "\n";
        return ExitBadInput;
    }
    Question question;
    try {
        question = Question::FromLevelText(*text, path);
    } catch (const LevelFileError& error) {
        err << Engine::Printable(error.what()) << "\n";
        return ExitBadInput;
    }

    int status = ExitOk;
    out << Engine::Printable(path) << ": " << question.questions.size() << " levels\n";
    // The loop below does nothing for a file without levels, so this case needs its own message
    // and status.
    if (question.questions.empty()) {
        err << Engine::Printable(path) << ": has no levels; a level file needs at least one\n";
        status = ExitBadInput;
    }
    for (std::size_t l = 0; l < question.questions.size(); ++l) {
        const QueData& level = question.questions[l];
        out << "level " << l + 1 << ": \"" << Engine::Printable(level.title) << "\", " << level.step
            << (level.step == 1 ? " step\n" : " steps\n");
        if (level.equations.empty()) {
            err << Engine::Printable(path) << ": level " << l + 1 << ": has no equations\n";
            status = ExitBadInput;
        }
        for (std::size_t e = 0; e < level.equations.size(); ++e) {
            const std::string& equation = level.equations[e];
            out << "  " << e + 1 << ". " << Engine::Printable(equation);
            try {
                // Done before the rest of the line is printed: if a character is outside the
                // alphabet, the exception leaves the line open for "cannot be shown", and the loop
                // carries on with the next equation.
                const std::string readBack = ReadBack(equation);
                out << "  " << (Calculator::IsRight(equation) ? "right" : "not right")
                    << ", reads back as " << readBack << "\n";
            } catch (const std::out_of_range& error) {
                out << "  cannot be shown\n";
                err << Engine::Printable(path) << ": level " << l + 1 << ", equation " << e + 1
                    << ": " << Engine::Printable(error.what()) << "\n";
                status = ExitBadInput;
            }
        }
    }
    return status;
}

// The levels of a file; with `textOut`, also the text they were read from.
std::optional<Question> ReadLevels(const std::string& path, std::ostream& err,
                                   std::string* textOut = nullptr) {
    // Each failure is reported on err before nullopt is returned, so callers add no message and
    // just return ExitBadInput.
    std::string reason;
    auto text = ReadTextFile(path, reason);
    if (!text) {
        err << Engine::Printable(path) << ": cannot read: " << reason << "\n";
        return std::nullopt;
    }
    try {
        Question question = Question::FromLevelText(*text, path);
        // The text is moved out only after parsing, which still needs it; on failure the caller's
        // string is left as it was.
        if (textOut) {
            *textOut = std::move(*text);
        }
        return question;
    } catch (const LevelFileError& error) {
        err << Engine::Printable(error.what()) << "\n";
        return std::nullopt;
    }
}

// Makes the plural by adding "s", so word must be one that allows it: 1 gives "1 move", while 0
// and 2 give "0 moves" and "2 moves".
std::string Count(int count, std::string_view word) {
    return Engine::Format("{0} {1}{2}", count, word, count == 1 ? "" : "s");
}

// A median of 2.5 between 1 and 4 comes out as "median 2.5 (1-4)". The themes keep the order of
// level.themes, and the line brings its own newline.
std::string LevelSummary(const LevelCheck::Level& level) {
    const auto spread = [](const LevelCheck::Spread& s) {
        return Engine::Format("median {0} ({1}-{2})", LevelCheck::Figure(s.median),
                              LevelCheck::Figure(s.least), LevelCheck::Figure(s.most));
    };
    std::string themes;
    for (const auto& [theme, count] : level.themes) {
        themes += Engine::Format("{0}{1} {2}", themes.empty() ? "" : ", ", ToString(theme), count);
    }
    return Engine::Format("  grade {0}, breadth {1}; themes: {2}\n", spread(level.grade),
                          spread(level.breadth), themes.empty() ? "none" : themes);
}

// What the set as a whole offers: the figures an author balances.
void PrintFigures(const LevelCheck& check, std::ostream& out) {
    // The maps also set the print order: grades ascend, and themes follow the order of the Theme
    // values, not their counts as in LevelSummary.
    std::map<int, int> grades;
    std::map<Theme, int> themes;
    int unique = 0, lookAlike = 0, variant = 0, longer = 0;
    for (const auto& entry : check.equations) {
        // These two are counted before the test for moves, so an equation that was not graded
        // still adds its look-alike or variant win; the other figures cover only equations with a
        // least number of moves.
        lookAlike += entry.lookAlikeWin ? 1 : 0;
        variant += entry.variantWin ? 1 : 0;
        if (!entry.moves) {
            continue;
        }
        ++grades[entry.difficulty.Grade()];
        unique += entry.solutions == 1 ? 1 : 0;
        // Counts characters of the text, signs and "=" included: "10+25=35" has 8 and is left out,
        // "99+11=110" has 9 and counts.
        longer += entry.text.size() > 8 ? 1 : 0;
        for (const Theme theme : entry.themes) {
            ++themes[theme];
        }
    }
    std::string spread;
    for (const auto& [grade, count] : grades) {
        spread += Engine::Format("{0}{1} of grade {2}", spread.empty() ? "" : ", ", count, grade);
    }
    out << Engine::Format("{0} with one solution; {1}\n", unique,
                          spread.empty() ? "none graded" : spread);
    std::string covered;
    for (const auto& [theme, count] : themes) {
        covered +=
            Engine::Format("{0}{1} {2}", covered.empty() ? "" : ", ", ToString(theme), count);
    }
    out << Engine::Format("{0} longer than 8 characters; {1}, {2}; themes: {3}\n", longer,
                          Count(lookAlike, "look-alike win"), Count(variant, "variant-shape win"),
                          covered.empty() ? "none" : covered);
}

// Prints the report level by level, then the figures of the set, then the verdict. The picture is
// written before the verdict, so a set with problems gets one too.
int Check(const std::string& path, bool strict, const std::optional<std::string>& svg,
          std::ostream& out, std::ostream& err) {
    std::string text;
    const auto question = ReadLevels(path, err, &text);
    if (!question) {
        return ExitBadInput;
    }
    // One budget for the whole file: what the early equations spend is no longer there for the
    // later ones.
    SearchBudget budget;
    const LevelCheck check =
        LevelCheck::Of(*question, text, budget, [&err, &path](const std::string& line) {
            // Progress goes to err so that the report on out is the same with or without it, and
            // the flush shows each line at once even if err is buffered.
            err << Engine::Printable(path) << ": checking " << line << "\n" << std::flush;
        });
    // Maps level and equation number to the first problem found there; try_emplace ignores later
    // ones, which still appear in the full list on err. Problems of a whole level or file have
    // equation 0 and so never match an equation, whose numbers start at 1.
    std::map<std::pair<std::size_t, std::size_t>, std::string> problemOf;
    for (const auto& problem : check.problems) {
        problemOf.try_emplace({problem.level, problem.equation}, problem.what);
    }
    out << Engine::Printable(path) << ": "
        << Count(static_cast<int>(question->questions.size()), "level") << ", "
        << Count(static_cast<int>(check.equations.size()), "equation") << "\n";
    for (const auto& level : check.levels) {
        // Level numbers start at 1 and the vector at 0. This holds because check was made from
        // this same question.
        const QueData& data = question->questions[level.number - 1];
        out << "level " << level.number << ": \"" << Engine::Printable(data.title) << "\", "
            << Count(data.step, "step") << "\n";
        // check.equations is one flat list over all levels, so each level picks out its own
        // entries, which keeps them in file order.
        for (const auto& entry : check.equations) {
            if (entry.level != level.number) {
                continue;
            }
            out << "  " << entry.equation << ". " << Engine::Printable(entry.text) << "  ";
            // A problem takes the place of the measures, even when the equation was graded.
            if (const auto problem = problemOf.find({entry.level, entry.equation});
                problem != problemOf.end()) {
                out << "problem: " << Engine::Printable(problem->second) << "\n";
            } else if (!entry.moves) {
                // No moves and no problem under the equation's own numbers: the cause is recorded
                // for something larger, under equation 0.
                out << "not graded (see the level's problem)\n";
            } else {
                out << Count(*entry.moves, "move") << ", " << Count(entry.solutions, "solution")
                    << ", " << entry.difficulty.ToString() << ", breadth " << entry.breadth << "; "
                    << (entry.themes.empty() ? "no theme" : ThemeList(entry.themes)) << "\n";
            }
        }
        // With nothing graded the spreads would hold no real figures, only zeros by default, so
        // the summary is left out.
        if (level.graded > 0) {
            out << LevelSummary(level);
        }
    }
    PrintFigures(check, out);
    if (svg) {
        std::string reason;
        if (!WriteTextFile(*svg, RampPicture(check, *question), reason)) {
            err << *svg << ": cannot write: " << reason << "\n";
            return ExitBadInput;
        }
    }
    // The full list, with the problems of whole levels and of the file, and any further ones of an
    // equation whose line above shows just the first.
    for (const auto& problem : check.problems) {
        err << Engine::Printable(problem.ToString(path)) << "\n";
    }
    for (const auto& note : check.notes) {
        err << Engine::Printable(note.ToString(path)) << " (note)\n";
    }
    // Notes fail the check only under --strict. With no problems and two notes, a plain run prints
    // "2 notes" and "every equation passes" and returns ExitOk; a strict one prints "2 notes" and
    // "0 problems" and returns ExitBadInput.
    const bool failed = !check.Passed() || (strict && !check.notes.empty());
    if (!check.notes.empty()) {
        out << Count(static_cast<int>(check.notes.size()), "note") << "\n";
    }
    if (failed) {
        out << Count(static_cast<int>(check.problems.size()), "problem") << "\n";
        return ExitBadInput;
    }
    out << "every equation passes\n";
    return ExitOk;
}

// moves must be 1 to 6, as it indexes words unchecked: 3 reads words[2] and gives "Move three
// matches". If Solver::MaxMoves is ever raised above 6, words has to grow with it.
std::string DefaultTitle(int moves) {
    constexpr std::string_view words[] = {"one", "two", "three", "four", "five", "six"};
    if (moves == 1) {
        return "Move one match";
    }
    return Engine::Format("Move {0} matches", words[moves - 1]);
}

// Parses, gathers the equations to avoid, runs the generator and prints what it made, as a list or
// as a level file. Wrong options or no shape give ExitUsage; everything that fails later gives
// ExitBadInput.
int Generate(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    GenerateOptions options;
    PuzzleGenerator::Settings& settings = options.settings;
    try {
        for (const std::string_view shape : GenerateCommandLine(options).Parse(args)) {
            settings.shapes.emplace_back(shape);
        }
        if (settings.shapes.empty()) {
            // Thrown to the handler just below, so a missing shape is reported in the same way as
            // a wrong option.
            throw Engine::CommandLineError("generate needs at least one shape, such as \"#+#=#\"");
        }
    } catch (const Engine::CommandLineError& error) {
        return UsageError(err, error.what());
    }
    const std::optional<std::string>& title = options.title;
    const bool list = options.list;
    const std::vector<std::string>& avoid = options.avoid;

    // Read before any search starts, so one bad file ends the command without wasted work. The
    // levels are flattened, since the generator compares against equations whatever level they
    // came from.
    for (const auto& path : avoid) {
        const auto question = ReadLevels(path, err);
        if (!question) {
            return ExitBadInput;
        }
        for (const auto& level : question->questions) {
            settings.avoid.insert(settings.avoid.end(), level.equations.begin(),
                                  level.equations.end());
        }
    }
    std::vector<PuzzleGenerator::Puzzle> puzzles;
    SearchBudget budget;
    // Stays empty unless the run ended early on its budget or on its limit of candidates; then it
    // holds the reason.
    std::string stopped;
    try {
        // Bad shapes and settings arrive as std::invalid_argument. SearchTooBig arrives only from
        // a search too big on its own; once the run's budget is spent, Generate returns normally
        // and sets stopped instead.
        puzzles = PuzzleGenerator::Generate(settings, budget, stopped);
    } catch (const std::invalid_argument& error) {
        err << "matchsticks-levels: " << error.what() << "\n";
        return ExitBadInput;
    } catch (const SearchTooBig& error) {
        err << "matchsticks-levels: " << error.what() << "\n";
        return ExitBadInput;
    }
    // Stopping early is no failure in itself: the puzzles made so far are still printed, and the
    // status is ExitOk as long as there is at least one.
    if (!stopped.empty()) {
        err << "matchsticks-levels: generate stopped early (" << stopped << "); "
            << Count(static_cast<int>(puzzles.size()), "puzzle")
            << " made so far; ask for fewer moves, fewer or shorter shapes, or fewer puzzles\n";
    }
    if (puzzles.empty()) {
        // After an early stop the reason is already on err, and it would be wrong to claim that no
        // such puzzle exists.
        if (stopped.empty()) {
            err << "matchsticks-levels: no puzzle of these shapes needs exactly "
                << Count(settings.moves, "move") << "\n";
        }
        return ExitBadInput;
    }
    if (list) {
        for (const auto& puzzle : puzzles) {
            out << puzzle.equation << "  " << Count(settings.moves, "move") << ", "
                << Count(static_cast<int>(puzzle.solutions.size()), "solution") << ", "
                << puzzle.difficulty.ToString() << ", breadth " << puzzle.breadth << ", "
                << (puzzle.themes.empty() ? "no theme" : ThemeList(puzzle.themes)) << ":";
            for (const auto& solution : puzzle.solutions) {
                out << " " << solution.equation;
            }
            out << "\n";
        }
        return ExitOk;
    }
    // ordered_json keeps the keys in the order they are set, step, title, equations; plain
    // nlohmann::json would sort them by name.
    nlohmann::ordered_json level;
    level["step"] = settings.moves;
    // value_or evaluates its argument even when a title was given, so DefaultTitle runs every time
    // and settings.moves must be in its range regardless.
    level["title"] = title.value_or(DefaultTitle(settings.moves));
    level["equations"] = nlohmann::ordered_json::array();
    for (const auto& puzzle : puzzles) {
        level["equations"].push_back(puzzle.equation);
    }
    // A level file is an array of levels, so the single level is wrapped in one. dump throws if a
    // string is not valid UTF-8, which a --title can cause; that exception passes through to main.
    out << nlohmann::ordered_json::array({level}).dump(2) << "\n";
    return ExitOk;
}

// Every text is judged, the ones that are no equation too: each gets its line, its answer on
// the output or its reason on the error stream (by place, not echoed: it may hold anything).
int Judge(std::span<const std::string_view> equations, std::ostream& out, std::ostream& err) {
    // "not right" is an answer and leaves the status at ExitOk; only a text that fails the
    // alphabet check changes it.
    int status = ExitOk;
    for (std::size_t i = 0; i < equations.size(); ++i) {
        const std::string_view equation = equations[i];
        if (const auto error = EquationText::AlphabetError(equation)) {
            err << "matchsticks-levels: judge: text " << i + 1 << " is no equation: " << *error
                << "\n";
            status = ExitBadInput;
            continue;
        }
        // Reached only by texts within the equation alphabet, which is why this one is echoed
        // without Printable.
        out << equation << ": " << (Calculator::IsRight(equation) ? "right" : "not right") << "\n";
    }
    return status;
}

}  // namespace

int RunLevelsCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const auto [command, rest, help] = Engine::SplitCommand(args);
    // Tested before the empty command, so that asking for help without a command is not an error.
    if (help) {
        out << Usage();
        return ExitOk;
    }
    if (command.empty()) {
        return UsageError(err, "no command given");
    }
    // Sent off first because generate parses its own options; the commands below share one parse.
    if (command == "generate") {
        return Generate(rest, out, err);
    }
    // Unknown commands are turned away before parsing, so the message names the command and not
    // some option after it.
    if (command != "show" && command != "check" && command != "judge") {
        return UsageError(err, "unknown command '" + std::string(command) + "'");
    }
    CheckOptions check;
    std::vector<std::string_view> operands;
    try {
        // Only check has options. show and judge parse with an empty table, which still separates
        // options from operands.
        operands =
            (command == "check" ? CheckCommandLine(check) : Engine::CommandLine()).Parse(rest);
    } catch (const Engine::CommandLineError& error) {
        return UsageError(err, error.what());
    }
    if (command == "judge") {
        if (operands.empty()) {
            return UsageError(err, "judge needs at least one equation");
        }
        return Judge(operands, out, err);
    }
    if (operands.size() != 1) {
        return UsageError(err, std::string(command) + " takes exactly one level file");
    }
    const std::string path(operands.front());
    return command == "show" ? Show(path, out, err)
                             : Check(path, check.strict, check.svg, out, err);
}
