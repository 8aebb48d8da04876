/*
 * Checks that a typed equation uses just the allowed characters and words the error when it does
 * not. AlphabetError decodes one character at a time with DecodeOne and stops at the first bad
 * one, which Describe turns into printable text.
 */
#include "solver/EquationText.h"

#include <cstdint>

#include "engine/log/Format.h"
#include "rules/GlyphTable.h"

namespace {

// Fills from the right and drops higher digits that do not fit: 0x1F in 4 digits is 001F.
std::string Hex(std::uint32_t value, int digits) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = hex[value & 15];
        value >>= 4;
    }
    return text;
}

// Length in bytes of the UTF-8 sequence at the start of the text and its code point, or a
// length of 0 when the bytes there are not well-formed UTF-8.
std::pair<std::size_t, std::uint32_t> DecodeOne(std::string_view text) {
    // The text must not be empty, as the lead byte is read unchecked. The cast keeps bytes from
    // 0x80 up from turning negative where char is signed.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {1, lead};
    }
    std::size_t length = 0;
    std::uint32_t point = 0;
    // The smallest code point that needs this length. The bytes C0 AF decode to 0x2F, which is
    // below 0x80 and so refused.
    std::uint32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07u, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (text.size() < length) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {0, 0};
        }
        // Each continuation byte adds six bits: C3 97 gives 3, then 3 * 64 + 0x17 = 0xD7, the sign
        // "×".
        point = (point << 6) | (byte(i) & 0x3Fu);
    }
    // Over-long forms, surrogates and values beyond Unicode are not UTF-8 either.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return {0, 0};
    }
    return {length, point};
}

}  // namespace

std::string EquationText::Describe(std::string_view character) {
    if (character.empty()) {
        return "nothing";
    }
    const auto [length, point] = DecodeOne(character);
    if (length == 0) {
        // Appended rather than added up: GCC's -Wrestrict misreads "literal" + std::string.
        std::string escaped = "\\x";
        escaped += Hex(static_cast<unsigned char>(character[0]), 2);
        return escaped;
    }
    const bool control = point < 0x20 || (point >= 0x7F && point < 0xA0);
    // Soft hyphens, zero-width and direction marks, line separators and the byte order mark would
    // look like empty quotes. All of them fit in four hex digits.
    const bool invisible = point == 0xAD || (point >= 0x200B && point <= 0x200F) ||
                           (point >= 0x2028 && point <= 0x202E) || point == 0xFEFF;
    if (control || invisible) {
        std::string escaped = "U+";
        escaped += Hex(point, 4);
        return escaped;
    }
    std::string quoted = "\"";
    quoted += character.substr(0, length);
    quoted += '"';
    return quoted;
}

std::optional<std::string> EquationText::AlphabetError(std::string_view text) {
    if (text.empty()) {
        return "the equation is empty";
    }
    std::size_t column = 1;
    for (std::size_t i = 0; i < text.size(); ++column) {
        const auto [length, point] = DecodeOne(text.substr(i));
        // Must be handled before the step below, which would add 0 and loop forever. The byte is
        // passed alone, and since no byte from 0x80 up decodes by itself, it prints as \xNN.
        if (length == 0) {
            return Engine::Format("byte {0} at column {1} is not UTF-8 text",
                                  Describe(text.substr(i, 1)), column);
        }
        // The length is tested first because text[i] is only the lead byte of a longer character.
        if (length > 1 || !GlyphTable::InAlphabet(text[i])) {
            return Engine::Format(
                "{0} at column {1} is not an equation character "
                "(0-9 + - * / =)",
                Describe(text.substr(i, length)), column);
        }
        i += length;
    }
    return std::nullopt;
}
