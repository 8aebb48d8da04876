/*
 * Reads and writes whole files for the tools, turning failures into a message in `error`, which is
 * left alone on success.
 */
#include "tools/levels/TextFile.h"

#include <cerrno>
#include <cstring>

#include "engine/files/LimitedFile.h"

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error) {
    try {
        if (auto text = Engine::ReadLimitedFile(path, Engine::FileKind::Json)) {
            return text;
        }
        // An empty result carries no reason of its own, so it is reported as a file that does not
        // exist.
        error = std::strerror(ENOENT);
    } catch (const Engine::FileRefused& refused) {
        error = refused.Reason();
    }
    return std::nullopt;
}

bool WriteTextFile(const std::string& path, std::string_view text, std::string& error) {
    std::error_code code;
    // The error code overload does not throw; if the check itself fails, fopen below reports the
    // trouble.
    if (std::filesystem::is_directory(path, code)) {
        error = "is a directory, not a file";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    // Flushing here brings out late write errors, such as a full disk, while they can still be
    // returned.
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() ||
        std::fflush(file.get()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
