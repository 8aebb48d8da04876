#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reads a whole level file, within the size limit of a JSON file (engine/files/FileKind.h). On
// failure returns nothing and sets `error` to a reason a person can act on.
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error);

// Writes a whole file, replacing it atomically (engine/files/AtomicFile.h). On failure returns
// false, sets `error` to the cause and leaves the old file whole.
bool WriteTextFile(const std::string& path, std::string_view text, std::string& error);
