// Reading arbitrary bytes as a level file: a level list or a LevelFileError, nothing else; and
// every equation of an accepted file either builds a row or is refused with out_of_range.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/log/Console.h"
#include "rules/Calculator.h"
#include "rules/Question.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Console::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Question question = Question::FromLevelText(text, "fuzz.json");
        for (const auto& level : question.questions) {
            for (const auto& equation : level.equations) {
                std::vector<MatchCode> row;
                try {
                    for (char c : equation) {
                        row.push_back(Calculator::GetValue(c).code());
                    }
                } catch (const std::out_of_range&) {
                    continue;
                }
                (void)Calculator::IsRight(Calculator::CodeToString(row));
            }
        }
    } catch (const LevelFileError&) {
    }
    return 0;
}
