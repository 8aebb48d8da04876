#pragma once

#include <optional>
#include <string>

// Reads a whole level file, within the size limit of a JSON file (engine/files/FileKind.h). On
// failure returns nothing and sets `error` to a reason a person can act on.
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error);
