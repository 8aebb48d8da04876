/*
 * Copies a text byte by byte, replacing control characters with visible escapes and doubling
 * backslashes.
 */
#include "engine/log/Printable.h"

namespace Engine {

namespace {

constexpr char hex[] = "0123456789abcdef";

void Escape(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\n':
            out += "\\n";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            out += "\\x";
            // The high half of the byte, then the low: 0x1b gives 1 and 11, hence "\x1b".
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
    }
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed, which would make 0xc2 negative and break the comparisons
        // below.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            Escape(out, byte);
        } else if (byte == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // U+0080 to U+009F, the C1 controls, in UTF-8.
            const auto code = static_cast<unsigned char>(text[i + 1]);
            out += "\\u00";
            out += hex[code >> 4];
            out += hex[code & 0xf];
            ++i;
        } else if (byte == '\\') {
            // Doubled so that a written backslash and n differ from an escaped newline.
            out += "\\\\";
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

}  // namespace Engine
