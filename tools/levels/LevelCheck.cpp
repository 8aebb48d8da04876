/*
 * Checks a parsed level set and collects two lists: problems, found equation by equation, and
 * notes, found by comparing the equations and levels that could be graded. LevelCheck::Of walks
 * the levels, rejects equations that cannot be searched and passes the rest to Grade, which fills
 * in their figures. Summarise then condenses the graded equations into one record per level, and
 * NoteSet reads both, so the three stages must run in that order. An equation without moves counts
 * as ungraded throughout, and a single SearchBudget is shared by all the searches.
 */
#include "tools/levels/LevelCheck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/log/Format.h"
#include "rules/BoardLimits.h"
#include "rules/Calculator.h"
#include "solver/EquationText.h"
#include "solver/RowSurvey.h"

namespace {

// The singular is used for exactly one: "0 moves", "1 move", "2 moves".
std::string Moves(int count) {
    return Engine::Format("{0} move{1}", count, count == 1 ? "" : "s");
}

// For each level of a level file's text, whether it gives "step", "title" and "equations".
struct Given {
    // The defaults are true so that a level with no record here is not reported as missing a key.
    bool step = true;
    bool title = true;
    bool equations = true;
};

std::vector<Given> GivenKeys(std::string_view text) {
    std::vector<Given> given;
    // Only texts the level reader took reach here: JSON, an array, nested within bounds.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    // The parse is told not to throw; text that is not JSON gives a discarded value, which is no
    // array, so the result is empty.
    if (!list.is_array()) {
        return given;
    }
    for (const nlohmann::json& level : list) {
        // An element that is not an object counts as giving all three keys. The test also comes
        // first because it decides whether contains is asked at all.
        const bool object = level.is_object();
        given.push_back({!object || level.contains("step"), !object || level.contains("title"),
                         !object || level.contains("equations")});
    }
    return given;
}

// Takes its values by copy because it sorts them. An odd count gives the middle value, an even
// count the mean of the middle two: {7, 1, 4, 2} sorts to 1, 2, 4, 7, so the median is 3, the
// lowest 1 and the highest 7. No values give a default Spread.
LevelCheck::Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

// Solves one equation within its level's step and records what the set needs to know of it.
void Grade(LevelCheck::Equation& entry, const QueData& level, int budget, const Solver& solver,
           SearchBudget& work, const std::function<void(std::string)>& problem) {
    const std::string& text = entry.text;
    // Callers have already turned away texts with a bad alphabet or size, equations that are right
    // as shown and levels with a step below 1.
    const auto solutions = solver.Solve(Solver::RowOf(text), budget, work);
    if (solutions.empty()) {
        // Say how far off the budget is, if a little more would do.
        const int further = std::min(budget + 2, LevelCheck::MaxSearch);
        // Looks at most two moves past the budget, and no further than MaxSearch. With a budget of
        // 2 it searches up to 4. When the budget is MaxSearch already, further equals it and the
        // second search is skipped, since it would cover the same ground.
        const auto least =
            further > budget ? solver.MinimumMoves(text, further, work) : std::nullopt;
        if (least) {
            problem(Engine::Format("{0} needs {1}; the level gives {2}", text, Moves(*least),
                                   Moves(level.step)));
        } else {
            problem(Engine::Format("{0} has no solution within {1}", text, Moves(further)));
        }
        // Leaves entry.moves empty, which is the mark by which the later stages pass over this
        // equation.
        return;
    }
    // The first solution speaks for the equation: its cost, themes and move key are taken from it,
    // while the count and the difficulty use the whole list.
    entry.moves = solutions.front().cost;
    entry.solutions = static_cast<int>(solutions.size());
    entry.difficulty = Difficulty::Of(text, solutions);
    entry.themes = ThemesOf(text, solutions.front());
    entry.moveKey = NearRepeat::MoveKey(text, solutions.front());

    // The survey has its own cap on moves, so in a level with a larger step the breadth describes
    // a smaller search than the solutions above.
    const RowSurvey survey =
        RowSurvey::Of(text, std::min(budget, RowSurvey::MaxMoves), MoveRules::Game, work);
    entry.breadth = survey.breadth;
    // A look-alike or variant win is reported as a problem, yet the equation stays graded and
    // still counts in its level's figures. Both may be reported for one equation.
    if (const auto* win = survey.LookAlikeWin()) {
        entry.lookAlikeWin = true;
        problem(Engine::Format(
            "{0} is won within {1} by a row that reads {2} with a look-alike cell, a set of "
            "matches that is no glyph; the player sees a row that does not look right",
            text, Moves(level.step), win->equation));
    }
    if (const auto* win = survey.VariantWin()) {
        entry.variantWin = true;
        problem(Engine::Format(
            "{0} would be right within {1} as {2} with a variant digit shape (a 7 of four "
            "matches, a 9 without its tail, a 6 without its top or a 1 on the left), which the "
            "game refuses",
            text, Moves(level.step), win->equation));
    }
}

void Summarise(LevelCheck& check, const Question& question) {
    for (std::size_t l = 0; l < question.questions.size(); ++l) {
        LevelCheck::Level level;
        // Levels and equations are numbered from 1, which leaves 0 free to mean the whole file or
        // the whole level in a problem or note.
        level.number = l + 1;
        level.step = question.questions[l].step;
        std::vector<double> grades;
        std::vector<double> breadths;
        std::map<Theme, int> themes;
        for (const auto& entry : check.equations) {
            if (entry.level != level.number) {
                continue;
            }
            // Counted before the test for moves, so equations is the level's full count and graded
            // the part with figures. With five equations and one unsolvable, they are 5 and 4.
            ++level.equations;
            if (!entry.moves) {
                continue;
            }
            grades.push_back(entry.difficulty.Grade());
            breadths.push_back(static_cast<double>(entry.breadth));
            // An equation adds one to each of its themes, so the counts can sum to more than the
            // number of graded equations.
            for (const Theme theme : entry.themes) {
                ++themes[theme];
            }
        }
        level.graded = grades.size();
        level.grade = SpreadOf(grades);
        level.breadth = SpreadOf(breadths);
        level.themes.assign(themes.begin(), themes.end());
        // The map delivers the themes in their own order and the stable sort keeps that order
        // among equal counts, so the list comes out the same on each run.
        std::stable_sort(level.themes.begin(), level.themes.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        // Levels are added in file order, so level n sits at index n - 1; NoteFallingRamp depends
        // on that.
        check.levels.push_back(std::move(level));
    }
}

using Note = std::function<void(std::size_t level, std::size_t equation, std::string what)>;

// An earlier puzzle of the file that differs in one character or is solved by the same move on
// the same shape.
void NoteNearRepeat(const LevelCheck& check, std::size_t i, const Note& note) {
    const auto& all = check.equations;
    const auto& entry = all[i];
    // Looking only backwards means each pair is compared once and the note lands on the later
    // puzzle.
    for (std::size_t j = 0; j < i; ++j) {
        const auto& earlier = all[j];
        // An ungraded equation has no move key to compare, and an identical text has already been
        // reported as a repeat.
        if (!earlier.moves || earlier.text == entry.text) {
            continue;
        }
        const char* why = nullptr;
        // Tested first, so when both reasons hold this is the one given.
        if (NearRepeat::DiffersInOneCharacter(earlier.text, entry.text)) {
            why = "differs from it in one character";
        } else if (earlier.moveKey == entry.moveKey) {
            why = "is solved by the same move on the same shape";
        }
        if (why) {
            note(entry.level, entry.equation,
                 Engine::Format("{0} is a near-repeat of level {1}, equation {2} ({3}): it {4}",
                                entry.text, earlier.level, earlier.equation, earlier.text, why));
            // Stops at the first match: an equation gets at most one such note, and it names the
            // earliest puzzle it resembles.
            return;
        }
    }
}

// A trivial solution outside a level whose title names it.
void NoteTrivialForm(const LevelCheck::Equation& entry, const QueData& level, const Note& note) {
    // The themes come from the first solution alone, so a trivial form among the other solutions
    // raises no note.
    if (std::find(entry.themes.begin(), entry.themes.end(), Theme::TrivialForm) !=
            entry.themes.end() &&
        !TitleAllowsTrivialForms(level.title)) {
        note(entry.level, entry.equation,
             Engine::Format("{0} is solved by a trivial form (a product with 0 or 1, or 0 "
                            "added), and the level's title does not make that its theme",
                            entry.text));
    }
}

// A level that does not open with its easiest puzzle: by grade, then by breadth, as the
// generator orders them.
void NoteOpening(const LevelCheck& check, const LevelCheck::Level& level, const Note& note) {
    // Pairs compare by grade and look at breadth only when the grades are equal: (2, 40) is easier
    // than (2, 55), and both are easier than (3, 10).
    const auto easiness = [](const LevelCheck::Equation& e) {
        return std::pair(e.difficulty.Grade(), e.breadth);
    };
    const LevelCheck::Equation* first = nullptr;
    const LevelCheck::Equation* easiest = nullptr;
    for (const auto& entry : check.equations) {
        if (entry.level != level.number || !entry.moves) {
            continue;
        }
        first = first ? first : &entry;
        // The strict comparison keeps the earlier of two equally easy puzzles, so a level that
        // opens with one of several easiest gets no note.
        easiest = !easiest || easiness(entry) < easiness(*easiest) ? &entry : easiest;
    }
    // Both pointers are set by the same graded entry, so testing one covers both.
    if (first && easiness(*easiest) < easiness(*first)) {
        note(level.number, 0,
             Engine::Format("opens with {0} (grade {1}, breadth {2}); {3} (grade {4}, breadth "
                            "{5}) is easier",
                            first->text, first->difficulty.Grade(), first->breadth, easiest->text,
                            easiest->difficulty.Grade(), easiest->breadth));
    }
}

// The ramp: each level at least as hard as the last graded one of the same step.
void NoteFallingRamp(const LevelCheck& check, const LevelCheck::Level& level, const Note& note) {
    // The reverse iterator is built from this level's own position and so starts at the level
    // before it. Level 4 looks at 3, 2 and 1, in that order; level 1 has nothing to look at.
    // Levels with another step or without graded equations are passed over.
    const auto previous = std::find_if(
        std::make_reverse_iterator(check.levels.begin() +
                                   static_cast<std::ptrdiff_t>(level.number - 1)),
        check.levels.rend(), [&](const auto& p) { return p.step == level.step && p.graded > 0; });
    if (previous == check.levels.rend()) {
        return;
    }
    // Equal medians pass. Grade and breadth are judged separately, so a level can receive a note
    // for each.
    if (level.grade.median < previous->grade.median) {
        note(level.number, 0,
             Engine::Format("median grade {0} is below level {1}'s {2}",
                            LevelCheck::Figure(level.grade.median), previous->number,
                            LevelCheck::Figure(previous->grade.median)));
    }
    if (level.breadth.median < previous->breadth.median) {
        note(level.number, 0,
             Engine::Format("median breadth {0} is below level {1}'s {2}",
                            LevelCheck::Figure(level.breadth.median), previous->number,
                            LevelCheck::Figure(previous->breadth.median)));
    }
}

void NoteSet(LevelCheck& check, const Question& question) {
    // Appends to check.notes alone, so the references the note functions hold into equations and
    // levels stay valid while notes are added.
    const Note note = [&](std::size_t level, std::size_t equation, std::string what) {
        check.notes.push_back({level, equation, std::move(what)});
    };
    for (std::size_t i = 0; i < check.equations.size(); ++i) {
        const auto& entry = check.equations[i];
        if (entry.moves) {
            NoteNearRepeat(check, i, note);
            NoteTrivialForm(entry, question.questions[entry.level - 1], note);
        }
    }
    for (const auto& level : check.levels) {
        // A level with nothing graded has default medians, which would read as a drop in
        // difficulty.
        if (level.graded > 0) {
            NoteOpening(check, level, note);
            NoteFallingRamp(check, level, note);
        }
    }
}

}  // namespace

std::string LevelCheck::Figure(double value) {
    // Meant for medians of whole numbers, which are whole or end in a half: 7 gives "7" and 3.5
    // gives "3.5". Any other fraction would also be printed as .5.
    const auto whole = static_cast<long long>(value);
    return static_cast<double>(whole) == value ? std::to_string(whole)
                                               : Engine::Format("{0}.5", whole);
}

std::string LevelCheck::Problem::ToString(std::string_view file) const {
    // Zero widens the scope: level 0 speaks of the file, equation 0 of the level. Level 3,
    // equation 0 reads "file: level 3: ...".
    if (level == 0) {
        return Engine::Format("{0}: {1}", file, what);
    }
    if (equation == 0) {
        return Engine::Format("{0}: level {1}: {2}", file, level, what);
    }
    return Engine::Format("{0}: level {1}, equation {2}: {3}", file, level, equation, what);
}

LevelCheck LevelCheck::Of(const Question& question, std::string_view text) {
    // A budget of its own with the default size, and a progress function that does nothing.
    SearchBudget budget;
    return Of(question, text, budget, [](const std::string&) {});
}

LevelCheck LevelCheck::Of(const Question& question, std::string_view text, SearchBudget& work,
                          const std::function<void(const std::string&)>& progress) {
    LevelCheck check;
    std::size_t total = 0;
    for (const QueData& level : question.questions) {
        total += level.equations.size();
    }
    std::size_t graded = 0;
    std::uint64_t nextTenth = work.Steps() / 10;
    const auto report = [&](std::size_t levelNumber, std::size_t equation) {
        // Counts equations that reached the search, including those found unsolvable. Equations
        // turned away earlier are in the total but not here, so the two need not meet at the end.
        ++graded;
        // Reports at each thousandth equation, or once spending reaches the next tenth of the
        // budget. With 1,000,000 steps, one equation that takes spending from 90,000 to 350,000
        // gives a single report, and the next tenth awaited is 400,000.
        if (graded % 1000 != 0 && work.Spent() < nextTenth) {
            return;
        }
        while (nextTenth <= work.Spent() && nextTenth < work.Steps()) {
            nextTenth += work.Steps() / 10;
        }
        progress(
            Engine::Format("level {0}, equation {1}: {2} of {3} equations, {4}% of the "
                           "search budget spent",
                           levelNumber, equation, graded, total,
                           work.Spent() * 100 / std::max<std::uint64_t>(work.Steps(), 1)));
    };
    bool stopped = false;
    if (question.questions.empty()) {
        check.problems.push_back({0, 0, "has no levels; a level file needs at least one"});
    }
    // Without the text there is no telling an absent key from a default value, so the checks for
    // missing keys are passed over and the parsed values alone are judged.
    const std::vector<Given> given = text.empty() ? std::vector<Given>() : GivenKeys(text);
    const Solver solver;
    std::map<std::string, std::pair<std::size_t, std::size_t>> seen;  // equation -> where first
    for (std::size_t l = 0; l < question.questions.size(); ++l) {
        const QueData& level = question.questions[l];
        const std::size_t levelNumber = l + 1;
        const auto problem = [&](std::size_t equation, std::string what) {
            check.problems.push_back({levelNumber, equation, std::move(what)});
        };
        const Given keys = l < given.size() ? given[l] : Given{};
        if (!keys.step) {
            problem(0, "\"step\" is missing; it must be at least 1");
        } else if (level.step < 1) {
            problem(0, Engine::Format("\"step\" is {0}; it must be at least 1", level.step));
        }
        if (!keys.title) {
            // Covers an empty title as well as one made of blanks, since neither has a character
            // outside the set.
            problem(0, "\"title\" is missing; the title tells the player the level's rule");
        } else if (level.title.find_first_not_of(" \t\r\n") == std::string::npos) {
            problem(0, "has no title; the title tells the player the level's rule");
        }
        if (!keys.equations) {
            problem(0, "\"equations\" is missing");
        } else if (level.equations.empty()) {
            problem(0, "has no equations");
        }
        // A large step is searched only up to MaxSearch. A step below 1 becomes 0, but its
        // equations are skipped before any search.
        const int budget = std::clamp(level.step, 0, MaxSearch);
        for (std::size_t e = 0; e < level.equations.size(); ++e) {
            const std::string& equation = level.equations[e];
            // The entry is made before the checks, so each equation is listed even if rejected.
            // The reference stays valid because nothing else is added to the vector during this
            // pass.
            Equation& entry = check.equations.emplace_back();
            entry.level = levelNumber;
            entry.equation = e + 1;
            entry.text = equation;

            if (const auto error = EquationText::AlphabetError(equation)) {
                problem(e + 1, *error);
                continue;
            }
            if (const auto error = BoardLimits::RowError(equation.size())) {
                problem(e + 1, *error);
                continue;
            }
            // A repeat leaves the stored place alone, so a third copy also points to the first
            // one. Rejected texts do not get this far. A repeat is reported and then still graded.
            const auto [first, fresh] = seen.try_emplace(equation, levelNumber, e + 1);
            if (!fresh) {
                problem(e + 1, Engine::Format("{0} repeats level {1}, equation {2}", equation,
                                              first->second.first, first->second.second));
            }
            if (Calculator::IsRight(equation)) {
                problem(e + 1, equation + " is right as shown; there is nothing to solve");
                continue;
            }
            if (level.step < 1) {
                continue;  // the level's own problem says it all
            }
            // Once the budget is gone the walk continues, so the remaining equations still get the
            // cheap checks above; the flag keeps the message to one, naming the first equation
            // left out.
            if (work.Exhausted()) {
                if (!stopped) {
                    stopped = true;
                    check.problems.push_back(
                        {0, 0,
                         Engine::Format("the check's search budget of {0} steps was spent before "
                                        "level {1}, equation {2}: it and the equations after it "
                                        "are not graded; check them in a file of their own",
                                        work.Steps(), levelNumber, e + 1)});
                }
                continue;
            }
            // These two failures become a problem of this one equation and the walk goes on; any
            // other exception leaves the function.
            try {
                Grade(entry, level, budget, solver, work,
                      [&](std::string what) { problem(e + 1, std::move(what)); });
            } catch (const std::out_of_range& error) {
                problem(e + 1, error.what());
            } catch (const SearchTooBig& error) {
                problem(e + 1, error.what());
            }
            report(levelNumber, e + 1);
        }
    }
    Summarise(check, question);
    NoteSet(check, question);
    return check;
}
