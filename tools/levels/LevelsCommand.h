#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

// Exit codes of the level authors' tools.
enum ExitCode : int { ExitOk = 0, ExitBadInput = 1, ExitUsage = 2 };

// matchsticks-levels: args are the words after the program name.
int RunLevelsCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
