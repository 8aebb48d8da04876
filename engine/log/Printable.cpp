/*
 * Copies text byte by byte into a new string, replacing what a terminal might act on or could not
 * decode. Control bytes are tested first, then the two-byte C1 controls, the backslash and plain
 * ASCII; what remains must pass SequenceLength or is escaped one byte at a time.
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
            // High half first: 0x1b gives 1, then b.
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
    }
}

// The length of the well-formed UTF-8 sequence of two or more bytes at `at`, or 0.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char least = 0x80;
    unsigned char most = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        least = lead == 0xe0 ? 0xa0 : 0x80;  // no overlong forms
        most = lead == 0xed ? 0x9f : 0xbf;   // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        least = lead == 0xf0 ? 0x90 : 0x80;
        most = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        // Only the second byte has the narrowed range; later ones take any continuation byte.
        if (next < (i == 1 ? least : 0x80) || next > (i == 1 ? most : 0xbf)) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    // A starting size only, since escapes make the result longer.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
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
            // Skips the second byte, which would otherwise be escaped again as a stray. This pair
            // is well-formed UTF-8, so the branch must precede the SequenceLength call.
            ++i;
        } else if (byte == '\\') {
            // Doubled so that a backslash and n in the text differ from an escaped newline.
            out += "\\\\";
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            // A byte that starts no UTF-8 sequence is escaped too: a terminal would show it as
            // garbage, or worse.
            const std::size_t length = SequenceLength(text, i);
            if (length == 0) {
                // Consumes one byte only, so E2 41 becomes "\xe2A" and the A survives.
                Escape(out, byte);
                continue;
            }
            out.append(text.substr(i, length));
            // The loop's own increment adds the last step.
            i += length - 1;
        }
    }
    return out;
}

}  // namespace Engine
