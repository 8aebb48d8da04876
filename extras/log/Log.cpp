/*
 * Builds the loggers that Log hands out. One factory, made on first use, owns the sinks, and each
 * logger it creates shares them, so closing the sinks at quit silences the loggers still in use.
 */
#include "extras/log/Log.h"

#include <exception>
#include <mutex>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>

#include "engine/log/Console.h"
#include "engine/runtime/QuitHooks.h"
#include "extras/log/ClosableLogSink.h"
#include "extras/log/ConsoleLogSink.h"

namespace {

class LoggerFactory {
public:
    LoggerFactory() {
        auto console = std::make_shared<ConsoleLogSink>();
        console->set_pattern("[%n] [%l] %v");
        // The wrapper is what Dispose can close later; the logger holds the same pointer.
        sinks.push_back(std::make_shared<ClosableLogSink>(std::move(console)));
        try {
            // The false means append: lines from earlier runs are kept.
            auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(
                std::string(Log::fileName), false);
            file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%n] [%l] %v");
            // Reached only if the file opened; otherwise sinks holds just the console.
            sinks.push_back(std::make_shared<ClosableLogSink>(std::move(file)));
        } catch (const std::exception& error) {
            // A read-only working directory must not cost the game its logging altogether.
            Engine::Console::Warning(
                "log file {0} cannot be opened ({1}); logging to the console only", Log::fileName,
                error.what());
        }
        // Must follow the sink set-up: a logger copies the sink pointers when made and would miss
        // one added afterwards.
        global = Create("Global");
        Engine::QuitHooks::Add([this] { Dispose(); });
    }

    std::shared_ptr<spdlog::logger> Create(std::string_view category) const {
        auto logger =
            std::make_shared<spdlog::logger>(std::string(category), sinks.begin(), sinks.end());
        // A new spdlog logger starts at info, which would drop trace and debug lines.
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::warn);
        return logger;
    }

    const std::shared_ptr<spdlog::logger>& Global() const { return global; }

private:
    void Dispose() {
        for (const auto& sink : sinks) {
            sink->Close();
        }
    }

    std::vector<std::shared_ptr<ClosableLogSink>> sinks;
    std::shared_ptr<spdlog::logger> global;
};

// Never destroyed: loggers may still be called while static objects are being torn down, and
// by then their sinks are closed and drop what they are given.
LoggerFactory& Factory() {
    // Initialization of a local static is thread-safe, so racing first calls still get one
    // factory.
    static LoggerFactory* factory = new LoggerFactory();
    return *factory;
}

}  // namespace

std::shared_ptr<spdlog::logger> Log::Logger() {
    return Factory().Global();
}

std::shared_ptr<spdlog::logger> Log::GetLogger(std::string_view categoryName) {
    return Factory().Create(categoryName);
}
