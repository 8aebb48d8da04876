#pragma once

#include <mutex>

#include <spdlog/sinks/base_sink.h>

// Writes log lines to the engine's console: trace, debug and information as information
// lines, warnings as warnings, errors and critical messages as errors.
class ConsoleLogSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override {}
};
