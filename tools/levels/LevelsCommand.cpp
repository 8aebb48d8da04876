#include "tools/levels/LevelsCommand.h"

#include <ostream>
#include <string>
#include <vector>

#include "rules/Calculator.h"
#include "rules/Question.h"
#include "tools/levels/TextFile.h"

namespace {

constexpr std::string_view Usage = R"(usage: matchsticks-levels COMMAND [ARGS...]

Commands:
  show FILE            every level (number, title, step budget) and equation of a level file,
                       whether it holds as shown, and the text its row of glyphs reads back as
  judge EQUATION...    one line per equation: "right" or "not right"
  --help               this text

Exit status: 0 on success, 1 on a problem in the input, 2 on wrong usage.
)";

int UsageError(std::ostream& err, std::string_view what) {
    err << "matchsticks-levels: " << what << "\n" << Usage;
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

int Show(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string reason;
    const auto text = ReadTextFile(path, reason);
    if (!text) {
        err << path << ": cannot read: " << reason << "\n";
        return ExitBadInput;
    }
    Question question;
    try {
        question = Question::FromLevelText(*text, path);
    } catch (const LevelFileError& error) {
        err << error.what() << "\n";
        return ExitBadInput;
    }

    int status = ExitOk;
    out << path << ": " << question.questions.size() << " levels\n";
    for (std::size_t l = 0; l < question.questions.size(); ++l) {
        const QueData& level = question.questions[l];
        out << "level " << l + 1 << ": \"" << level.title << "\", " << level.step
            << (level.step == 1 ? " step\n" : " steps\n");
        if (level.equations.empty()) {
            err << path << ": level " << l + 1 << ": has no equations\n";
            status = ExitBadInput;
        }
        for (std::size_t e = 0; e < level.equations.size(); ++e) {
            const std::string& equation = level.equations[e];
            out << "  " << e + 1 << ". " << equation;
            try {
                const std::string readBack = ReadBack(equation);
                out << "  " << (Calculator::IsRight(equation) ? "right" : "not right")
                    << ", reads back as " << readBack << "\n";
            } catch (const std::out_of_range& error) {
                out << "  cannot be shown\n";
                err << path << ": level " << l + 1 << ", equation " << e + 1 << ": "
                    << error.what() << "\n";
                status = ExitBadInput;
            }
        }
    }
    return status;
}

int Judge(std::span<const std::string_view> equations, std::ostream& out) {
    for (const auto equation : equations) {
        out << (Calculator::IsRight(equation) ? "right" : "not right") << "\n";
    }
    return ExitOk;
}

}  // namespace

int RunLevelsCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return UsageError(err, "no command given");
    }
    const std::string_view command = args.front();
    const auto rest = args.subspan(1);
    if (command == "--help" || command == "-h" || command == "help") {
        out << Usage;
        return ExitOk;
    }
    if (command == "show") {
        if (rest.size() != 1) {
            return UsageError(err, "show takes exactly one level file");
        }
        return Show(std::string(rest.front()), out, err);
    }
    if (command == "judge") {
        if (rest.empty()) {
            return UsageError(err, "judge needs at least one equation");
        }
        return Judge(rest, out);
    }
    return UsageError(err, "unknown command '" + std::string(command) + "'");
}
