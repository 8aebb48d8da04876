#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The deepest nesting of arrays and objects in any JSON text the game or its tools read. The
// shipped files nest a dozen deep; nlohmann's parser itself does not recurse, but copying,
// writing and comparing its trees do, as do the readers of templates, so a text nested without
// bound would overflow the stack there.
inline constexpr std::size_t MaxJsonDepth = 100;

// Where a JSON text first opens more than `limit` arrays and objects at once (the byte offset
// of that bracket), or nothing. Strings are skipped; for a text that is not JSON the answer is
// some offset or none, and the parser that reads the text next finds its faults.
std::optional<std::size_t> FindTooDeep(std::string_view text, std::size_t limit = MaxJsonDepth);

// Why a text is too deep to read, for a message: "nests deeper than 100 levels at byte 1234",
// counting bytes from 1; or nothing.
std::optional<std::string> JsonDepthProblem(std::string_view text);

}  // namespace Engine
