#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Numbers to and from text, independent of the locale: std::to_chars and std::from_chars where
// the standard library has them for floating point, and an equivalent made of snprintf and
// strtod where it does not (libc++ 13, in the browser build).

// The shortest text that reads back as the same float ("0.1", not "0.100000001"). Not for
// infinities or NaN (their text is whatever the C library prints).
std::string ShortestText(float value);

// The whole of `text` as a number, written as std::from_chars reads it: an optional '-', then
// digits with an optional fraction and exponent (or "inf", "nan"); no blanks, no '+', no hex.
// None for anything else and for a value out of the type's range.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

namespace Detail {
// The fallbacks themselves, built everywhere so they are tested everywhere.
std::string ShortestTextFallback(float value);
std::optional<double> ParseDoubleFallback(std::string_view text);
std::optional<float> ParseFloatFallback(std::string_view text);
}  // namespace Detail

}  // namespace Engine
