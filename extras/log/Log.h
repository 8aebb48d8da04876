#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <spdlog/logger.h>

#include "engine/runtime/TypeName.h"

// Structured logging for code that wants it (the game's own flow writes to the engine's
// console directly). Set up on first use: every logger passes everything from trace up, to the
// engine's console and to the file "fileName.log" in the working directory. At application
// quit (Engine::QuitHooks) the sinks are flushed and closed; loggers used after that stay safe
// to call and write nothing.
//
//     Log::Logger()->info("level {} loaded", 3);
//     auto log = Log::GetLogger<GameView>();      // category "GameView"
class Log {
public:
    // The logger of the category "Global".
    static std::shared_ptr<spdlog::logger> Logger();

    // A new logger for the category.
    static std::shared_ptr<spdlog::logger> GetLogger(std::string_view categoryName);

    // A new logger whose category is T's fully qualified name ("Orlin::Utility").
    template <class T>
    static std::shared_ptr<spdlog::logger> GetLogger() {
        return GetLogger(Engine::TypeName<T>());
    }

    // The log file, relative to the working directory.
    static constexpr std::string_view fileName = "fileName.log";
};
