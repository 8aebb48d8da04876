#pragma once

#include <optional>
#include <string>

// Reads a whole file. On failure returns nothing and sets `error` to a reason a person can act on.
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error);
