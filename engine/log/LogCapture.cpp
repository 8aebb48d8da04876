/*
 * Answers queries by scanning the recorded lines from oldest to newest; the texts are copied out,
 * so a result outlives later writes and Clear.
 */
#include "engine/log/LogCapture.h"

#include <algorithm>

namespace Engine {

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const auto& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : lines) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    // Compares whole texts: a recorded "saved 3 files" is not found by "saved".
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.text == text; });
}

}  // namespace Engine
