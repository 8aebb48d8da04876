/*
 * Forwards sink calls to inner under the mutex for as long as inner is set.
 */
#include "extras/log/ClosableLogSink.h"

void ClosableLogSink::log(const spdlog::details::log_msg& message) {
    std::lock_guard lock(mutex);
    // A logger sees only this wrapper's level, so the inner sink's own level is checked here.
    if (inner && inner->should_log(message.level)) {
        inner->log(message);
    }
}

void ClosableLogSink::flush() {
    std::lock_guard lock(mutex);
    if (inner) {
        inner->flush();
    }
}

void ClosableLogSink::set_pattern(const std::string& pattern) {
    std::lock_guard lock(mutex);
    if (inner) {
        inner->set_pattern(pattern);
    }
}

void ClosableLogSink::set_formatter(std::unique_ptr<spdlog::formatter> formatter) {
    std::lock_guard lock(mutex);
    if (inner) {
        inner->set_formatter(std::move(formatter));
    }
}

void ClosableLogSink::Close() {
    std::shared_ptr<spdlog::sinks::sink> closing;
    {
        std::lock_guard lock(mutex);
        // The move leaves inner null, making a second Close harmless; flushing then happens
        // outside the lock.
        closing = std::move(inner);
    }
    if (closing) {
        closing->flush();
    }
}

bool ClosableLogSink::IsClosed() const {
    std::lock_guard lock(mutex);
    return inner == nullptr;
}
