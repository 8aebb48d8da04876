/*
 * Fills numbered placeholders in a pattern with texts in a single pass. Inserted texts are not
 * scanned again, so braces inside an argument stay as they are.
 */
#include "engine/log/Format.h"

namespace Engine::Detail {

std::string FormatTexts(std::string_view pattern, const std::string* args, std::size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A doubled brace gives one: "{{0}}" comes out as "{0}".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // At most six digits are read, which keeps the index from overflowing.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 6) {
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                ++j;
            }
            // Anything else, such as "{}" or "{5}" with two arguments, is copied unchanged.
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < count) {
                out += args[index];
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace Engine::Detail
