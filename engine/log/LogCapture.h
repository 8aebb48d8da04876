/*
 * Keeps its own copy of each line passed to Write, in order of arrival, until Clear or
 * destruction.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Console.h"

namespace Engine {

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// Records every console line while it lives (whether the console is enabled or not).
class LogCapture final : public LogSink {
public:
    LogCapture() { Console::AddTap(this); }
    ~LogCapture() override { Console::RemoveTap(this); }
    // The tap is registered by address, so a copy would not be registered itself.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override {
        lines.push_back({level, std::string(text)});
    }

    // Refers to the live list: a later Write or Clear changes it and can invalidate references to
    // its elements.
    const std::vector<LogLine>& Lines() const { return lines; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<LogLine> lines;
};

}  // namespace Engine
