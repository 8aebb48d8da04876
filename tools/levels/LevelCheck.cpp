#include "tools/levels/LevelCheck.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/log/Format.h"
#include "rules/BoardLimits.h"
#include "rules/Calculator.h"
#include "solver/EquationText.h"

namespace {

std::string Moves(int count) {
    return Engine::Format("{0} move{1}", count, count == 1 ? "" : "s");
}

// For each level of a level file's text, whether it gives "step", "title" and "equations".
struct Given {
    bool step = true;
    bool title = true;
    bool equations = true;
};

std::vector<Given> GivenKeys(std::string_view text) {
    std::vector<Given> given;
    // Only texts the level reader took reach here: JSON, an array, nested within bounds.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) {
        return given;
    }
    for (const nlohmann::json& level : list) {
        const bool object = level.is_object();
        given.push_back({!object || level.contains("step"), !object || level.contains("title"),
                         !object || level.contains("equations")});
    }
    return given;
}

}  // namespace

std::string LevelCheck::Problem::ToString(std::string_view file) const {
    if (level == 0) {
        return Engine::Format("{0}: {1}", file, what);
    }
    if (equation == 0) {
        return Engine::Format("{0}: level {1}: {2}", file, level, what);
    }
    return Engine::Format("{0}: level {1}, equation {2}: {3}", file, level, equation, what);
}

LevelCheck LevelCheck::Of(const Question& question, std::string_view text) {
    LevelCheck check;
    if (question.questions.empty()) {
        check.problems.push_back({0, 0, "has no levels; a level file needs at least one"});
    }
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
            problem(0, "\"title\" is missing; the title tells the player the level's rule");
        } else if (level.title.find_first_not_of(" \t\r\n") == std::string::npos) {
            problem(0, "has no title; the title tells the player the level's rule");
        }
        if (!keys.equations) {
            problem(0, "\"equations\" is missing");
        } else if (level.equations.empty()) {
            problem(0, "has no equations");
        }
        const int budget = std::clamp(level.step, 0, MaxSearch);
        for (std::size_t e = 0; e < level.equations.size(); ++e) {
            const std::string& text = level.equations[e];
            Equation& entry = check.equations.emplace_back();
            entry.level = levelNumber;
            entry.equation = e + 1;
            entry.text = text;

            if (const auto error = EquationText::AlphabetError(text)) {
                problem(e + 1, *error);
                continue;
            }
            if (const auto error = BoardLimits::RowError(text.size())) {
                problem(e + 1, *error);
                continue;
            }
            const auto [first, fresh] = seen.try_emplace(text, levelNumber, e + 1);
            if (!fresh) {
                problem(e + 1, Engine::Format("{0} repeats level {1}, equation {2}", text,
                                              first->second.first, first->second.second));
            }
            if (Calculator::IsRight(text)) {
                problem(e + 1, text + " is right as shown; there is nothing to solve");
                continue;
            }
            if (level.step < 1) {
                continue;  // the level's own problem says it all
            }
            try {
                const auto solutions = solver.Solve(text, budget);
                if (!solutions.empty()) {
                    entry.moves = solutions.front().cost;
                    entry.solutions = static_cast<int>(solutions.size());
                    entry.difficulty = Difficulty::Of(text, solutions);
                    continue;
                }
                // Say how far off the budget is, if a little more would do.
                const int further = std::min(budget + 2, MaxSearch);
                const auto least =
                    further > budget ? solver.MinimumMoves(text, further) : std::nullopt;
                if (least) {
                    problem(e + 1, Engine::Format("{0} needs {1}; the level gives {2}", text,
                                                  Moves(*least), Moves(level.step)));
                } else {
                    problem(e + 1,
                            Engine::Format("{0} has no solution within {1}", text, Moves(further)));
                }
            } catch (const std::out_of_range& error) {
                problem(e + 1, error.what());
            } catch (const SearchTooBig& error) {
                problem(e + 1, error.what());
            }
        }
    }
    return check;
}
