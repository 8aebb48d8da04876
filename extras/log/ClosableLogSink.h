#pragma once

#include <memory>
#include <mutex>
#include <string>

#include <spdlog/sinks/sink.h>

// Passes lines on to another sink until it is closed; then it flushes and lets go of that
// sink (a file sink closes its file) and drops every later line. Loggers keep their sinks, so
// this is what lets loggers outlive the set-up they came from without writing to closed files.
class ClosableLogSink final : public spdlog::sinks::sink {
public:
    explicit ClosableLogSink(std::shared_ptr<spdlog::sinks::sink> inner)
        : inner(std::move(inner)) {}

    void log(const spdlog::details::log_msg& message) override;
    void flush() override;
    void set_pattern(const std::string& pattern) override;
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override;

    void Close();
    bool IsClosed() const;

private:
    mutable std::mutex mutex;
    std::shared_ptr<spdlog::sinks::sink> inner;
};
