/*
 * Scans the text once from the front, letting the lead byte fix a sequence's length and the
 * allowed range of its second byte. The first bad byte ends the scan; empty text is valid.
 */
#include "engine/json/Utf8Validation.h"

#include <cstdint>

namespace Engine {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint8_t low = 0x80;   // the range of the second byte, narrowed to refuse overlong
        std::uint8_t high = 0xbf;  // forms, surrogates and code points beyond U+10FFFF
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            // After 0xe0 a second byte of 0x80 would be overlong, so it must be at least 0xa0.
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            // Continuation bytes, 0xc0, 0xc1 and anything above 0xf4 cannot lead.
            return false;
        }
        // Checked before reading on: E2 82 at the end has two bytes where three are needed.
        if (size - i < length) {
            return false;
        }
        const auto second = static_cast<std::uint8_t>(text[i + 1]);
        if (second < low || second > high) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if (next < 0x80 || next > 0xbf) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace Engine
