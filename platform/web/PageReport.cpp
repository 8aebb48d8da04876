/*
 * Carries page attributes, failure messages and log lines from C++ to the browser. Engine logging
 * is split over two sinks: one is the console's replaceable output and prints information, the
 * other is a tap and prints the rest. ConsoleOnPage installs both and takes them out again,
 * sharing the saved earlier output through a file-level pointer, so one instance at a time is
 * expected.
 */
#include "platform/web/PageReport.h"

#include <emscripten.h>

#include <string>

#include "engine/log/Console.h"

namespace Web {

namespace {

// clang-format off
EM_JS(void, SetDocumentData, (const char* name, const char* value), {
    document.documentElement.setAttribute('data-' + UTF8ToString(name), UTF8ToString(value));
});

EM_JS(void, ConsoleLine, (int level, const char* text), {
    const line = UTF8ToString(text);
    if (level >= 2) console.error(line); else if (level === 1) console.warn(line); else console.log(line);
});

// Does nothing when the page defines no showFailure function.
EM_JS(void, ShowFailureBox, (const char* text), {
    const message = UTF8ToString(text);
    if (typeof Module.showFailure === 'function') Module.showFailure(message);
});
// clang-format on

int LevelNumber(Engine::LogLevel level) {
    switch (level) {
        case Engine::LogLevel::Info:
            return 0;
        case Engine::LogLevel::Warning:
            return 1;
        // Any level besides Info and Warning is shown as an error.
        default:
            return 2;
    }
}

struct Problems final : Engine::LogSink {
    void Write(Engine::LogLevel level, std::string_view text) override {
        if (level != Engine::LogLevel::Info) {
            ConsoleLine(LevelNumber(level), std::string(text).c_str());
        }
    }
};

// Skips what Problems prints, so a warning reaching both sinks appears once.
struct Chatter final : Engine::LogSink {
    void Write(Engine::LogLevel level, std::string_view text) override {
        if (level == Engine::LogLevel::Info) {
            ConsoleLine(0, std::string(text).c_str());
        }
    }
};

Problems problems;
Chatter chatter;
Engine::LogSink* previous = nullptr;

}  // namespace

void SetPageState(std::string_view name, std::string_view value) {
    // A string_view need not end in a null character; the copies supply the one UTF8ToString stops
    // at.
    SetDocumentData(std::string(name).c_str(), std::string(value).c_str());
}

void PageConsoleLine(std::string_view text, bool error) {
    ConsoleLine(error ? 2 : 0, std::string(text).c_str());
}

void ShowPageFailure(std::string_view text) {
    ShowFailureBox(std::string(text).c_str());
}

ConsoleOnPage::ConsoleOnPage() {
    previous = Engine::Console::SetOutput(&chatter);
    Engine::Console::AddTap(&problems);
}

ConsoleOnPage::~ConsoleOnPage() {
    Engine::Console::RemoveTap(&problems);
    Engine::Console::SetOutput(previous);
}

}  // namespace Web
