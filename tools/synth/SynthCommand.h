#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

// Exit codes of matchsticks-synth.
enum SynthExit : int { SynthOk = 0, SynthBadInput = 1, SynthUsage = 2 };

// matchsticks-synth: args are the words after the program name.
int RunSynthCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
