/*
 * Passes log lines to the taps and then, while the console is enabled, to one output sink. All
 * settings live in a single shared ConsoleState, and each Console function defined here holds its
 * mutex while using it, so lines from several threads reach the sinks one at a time.
 */
#include "engine/log/Console.h"

#include <utility>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

class StandardErrorSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        // The views need not end in a null character, so the lengths are passed along.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()),
                     LevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
};

struct ConsoleState {
    std::mutex mutex;
    bool enabled = true;
    StandardErrorSink standardError;
    LogSink* output = &standardError;
    std::vector<LogSink*> taps;
};

ConsoleState& State() {
    // Built on first use, so logging already works while other static objects are being
    // constructed.
    static ConsoleState state;
    return state;
}

}  // namespace

std::string_view LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Console::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    // The lock is held while sinks run and is not recursive, so a sink must not call Console from
    // its Write.
    std::lock_guard lock(state.mutex);
    for (LogSink* tap : state.taps) {
        tap->Write(level, text);
    }
    if (state.enabled) {
        state.output->Write(level, text);
    }
}

bool Console::SetEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.enabled, enabled);
}

bool Console::Enabled() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.enabled;
}

LogSink* Console::SetOutput(LogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Standard error is reported as nullptr, so the result can be handed back to SetOutput to
    // restore it.
    LogSink* previous = state.output == &state.standardError ? nullptr : state.output;
    state.output = sink ? sink : &state.standardError;
    return previous;
}

void Console::AddTap(LogSink* tap) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.taps.push_back(tap);
}

void Console::RemoveTap(LogSink* tap) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.taps, tap);
}

}  // namespace Engine
