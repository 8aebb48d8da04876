/*
 * Measures the nesting of a JSON text in one pass over its bytes, without recursion or building a
 * tree. FindTooDeep finds the bracket that goes too far and JsonDepthProblem words it for a
 * message.
 */
#include "engine/json/JsonDepth.h"

#include "engine/log/Format.h"

namespace Engine {

std::optional<std::size_t> FindTooDeep(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // whatever is escaped cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // With a limit of 2, "[[[" is refused at offset 2, which the message gives as byte
                // 3.
                if (++depth > limit) {
                    return i;
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take the unsigned depth below zero, where it
                // would wrap to a huge value.
                if (depth > 0) {
                    --depth;
                }
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

std::optional<std::string> JsonDepthProblem(std::string_view text) {
    const auto at = FindTooDeep(text);
    if (!at) {
        return std::nullopt;
    }
    return Format("nests deeper than {0} levels at byte {1}", MaxJsonDepth, *at + 1);
}

}  // namespace Engine
