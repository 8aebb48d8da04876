/*
 * Turns the engine's file exceptions into an `error` text with an empty or false result. Other
 * exception types pass through to the caller, and on success `error` keeps its old value.
 */
#include "tools/levels/TextFile.h"

#include <cerrno>
#include <cstring>

#include "engine/files/AtomicFile.h"
#include "engine/files/LimitedFile.h"

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error) {
    try {
        if (auto text = Engine::ReadLimitedFile(path, Engine::FileKind::Json)) {
            return text;
        }
        // An empty result brings no reason with it, so it is reported as a missing file.
        error = std::strerror(ENOENT);
    } catch (const Engine::FileRefused& refused) {
        error = refused.Reason();
    }
    return std::nullopt;
}

bool WriteTextFile(const std::string& path, std::string_view text, std::string& error) {
    try {
        Engine::AtomicFile::Write(path, text);
        return true;
    } catch (const Engine::FileNotWritten& failure) {
        error = failure.Reason();
        return false;
    }
}
