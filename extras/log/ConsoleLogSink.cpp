/*
 * Formats each message, trims it and picks the console call by level. The base_sink class calls
 * sink_it_ with its mutex held, so formatter_ needs no lock here.
 */
#include "extras/log/ConsoleLogSink.h"

#include <string_view>

#include "engine/log/Console.h"

void ConsoleLogSink::sink_it_(const spdlog::details::log_msg& message) {
    spdlog::memory_buf_t formatted;
    formatter_->format(message, formatted);
    std::string_view text(formatted.data(), formatted.size());
    // Only the view shrinks; the buffer must outlive the console call.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);  // the console ends its lines itself
    }
    switch (message.level) {
        case spdlog::level::warn:
            Engine::Console::Warning(text);
            break;
        case spdlog::level::err:
        case spdlog::level::critical:
            Engine::Console::Error(text);
            break;
        case spdlog::level::off:
            break;
        default:
            Engine::Console::Info(text);
            break;
    }
}
