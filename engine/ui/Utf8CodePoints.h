#pragma once

#include <cstddef>
#include <string_view>

// Counting and cutting UTF-8 text by code points, for text layout and measuring.
namespace Engine::Utf8 {

// A byte that continues a code point begun before it.
inline bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

inline std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += IsContinuation(c) ? 0 : 1;
    }
    return count;
}

// The byte length of the first `count` code points.
inline std::size_t PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && IsContinuation(text[i])) {
            ++i;
        }
    }
    return i;
}

// `bytes` moved back to the start of the code point it falls in.
inline std::size_t CodePointFloor(std::string_view text, std::size_t bytes) {
    if (bytes >= text.size()) {
        return text.size();
    }
    while (bytes > 0 && IsContinuation(text[bytes])) {
        --bytes;
    }
    return bytes;
}

}  // namespace Engine::Utf8
