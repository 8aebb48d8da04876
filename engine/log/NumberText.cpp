/*
 * Turns floats into short text and text into numbers by one of two routes, chosen when compiling.
 * With __cpp_lib_to_chars defined, the public functions use std::to_chars and std::from_chars;
 * otherwise they forward to the fallbacks in Detail, which are compiled either way. Both parsing
 * routes accept a text only if it is consumed to its last character and its value is in range.
 */
#include "engine/log/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Engine {

namespace Detail {

namespace {

// What std::from_chars accepts at the start (general format): no leading blank, '+' or "0x".
bool LooksLikeFromChars(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    std::string_view body = text.front() == '-' ? text.substr(1) : text;
    if (body.empty()) {
        return false;
    }
    const char first = body.front();
    // Only a coarse filter against what strtod would skip, such as the blank in " 1" or the plus
    // in "+1". A lone "." passes here and fails in ParseWith, where strtod consumes nothing.
    if (!(first >= '0' && first <= '9') && first != '.' && first != 'i' && first != 'I' &&
        first != 'n' && first != 'N') {
        return false;
    }
    // strtod would read "0x10" as 16, whereas from_chars stops after the 0.
    return !(body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'));
}

template <class T, class Read>
std::optional<T> ParseWith(std::string_view text, Read read) {
    // strtod reads a C string; a number longer than this is no number anyone writes.
    constexpr std::size_t Longest = 400;
    // The length must be checked before the copy: the buffer holds 400 characters and the
    // terminator.
    if (!LooksLikeFromChars(text) || text.size() > Longest) {
        return std::nullopt;
    }
    char buffer[Longest + 1];
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    // The C library sets errno but does not reset it, so an old ERANGE would reject a good number.
    errno = 0;
    const T value = read(buffer, &end);
    // ERANGE on underflow too, as from_chars's result_out_of_range.
    if (end != buffer + text.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string ShortestTextFallback(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        const int length =
            std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Stops at the first precision that survives the round trip: 0.1f at one digit, 16777216
        // only at eight. NaN equals nothing, so it falls through to the last snprintf.
        if (length > 0 && std::strtof(text, nullptr) == value) {
            return std::string(text, static_cast<std::size_t>(length));
        }
    }
    // Nine significant digits always read back as the same float.
    const int length = std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::string(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::optional<double> ParseDoubleFallback(std::string_view text) {
    return ParseWith<double>(text, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::optional<float> ParseFloatFallback(std::string_view text) {
    // strtof applies float's own range: "1e39" is refused here but is a valid double.
    return ParseWith<float>(text, [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace Detail

#if defined(__cpp_lib_to_chars)

std::string ShortestText(float value) {
    char text[32];
    // Without a precision argument to_chars picks the shortest form; it writes no terminator, so
    // the length comes from the end pointer.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
}

namespace {
template <class T>
std::optional<T> Parse(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}
}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

#else

std::string ShortestText(float value) {
    return Detail::ShortestTextFallback(value);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Detail::ParseDoubleFallback(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Detail::ParseFloatFallback(text);
}

#endif

}  // namespace Engine
