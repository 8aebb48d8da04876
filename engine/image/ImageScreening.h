#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine::Detail {

// The stb_image we build on (2.27) mishandles two kinds of damaged input: a JPEG Huffman table
// with more than 256 codes writes past its table, and a PNG whose first image-data chunk is
// empty copies from a null pointer (and one that claims a huge chunk allocates for it before
// finding the data missing). This looks at the bytes first, the way stb will walk them.
//
// Returns the reason to refuse the bytes, or nothing. When a PNG only needs its empty
// image-data chunks dropped (they carry nothing), `cleaned` receives the bytes without them
// and is to be decoded instead; otherwise it is left empty.
std::optional<std::string> ScreenForDecoding(std::span<const std::uint8_t> bytes,
                                             std::vector<std::uint8_t>& cleaned);

}  // namespace Engine::Detail
