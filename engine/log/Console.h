#pragma once

#include <string>
#include <string_view>

#include "engine/log/Format.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LevelName(LogLevel level);

// Where console lines go. Sinks are not owned by the console.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The engine's console log. Lines go to the output sink (standard error unless replaced) while
// the console is enabled. Taps (see LogCapture) hear every line, enabled or not: the game turns
// the console off at start-up, and tests still want to read what it said.
class Console {
public:
    static void Write(LogLevel level, std::string_view text);

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class A, class... Args>
    static void Info(std::string_view pattern, const A& first, const Args&... rest) {
        Write(LogLevel::Info, Format(pattern, first, rest...));
    }
    template <class A, class... Args>
    static void Warning(std::string_view pattern, const A& first, const Args&... rest) {
        Write(LogLevel::Warning, Format(pattern, first, rest...));
    }
    template <class A, class... Args>
    static void Error(std::string_view pattern, const A& first, const Args&... rest) {
        Write(LogLevel::Error, Format(pattern, first, rest...));
    }

    // Returns whether it was enabled.
    static bool SetEnabled(bool enabled);
    static bool Enabled();

    // Replaces the output sink; nullptr restores standard error. Returns the previous one.
    static LogSink* SetOutput(LogSink* sink);

    static void AddTap(LogSink* tap);
    static void RemoveTap(LogSink* tap);
};

}  // namespace Engine
