#pragma once

#include <array>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>

namespace Engine {

// Text of one format argument: strings as they are, characters as characters, bools as
// "True"/"False" like the log texts expect, everything else through operator<<.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

namespace Detail {
std::string FormatTexts(std::string_view pattern, const std::string* args, std::size_t count);
}

// Positional formatting: "{0}", "{1}", ... are replaced by the arguments; "{{" and "}}" are
// literal braces. A placeholder without an argument stays as written, so a bad pattern shows
// up in the output instead of failing.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return Detail::FormatTexts(pattern, nullptr, 0);
    } else {
        const std::array<std::string, sizeof...(Args)> texts{ToText(args)...};
        return Detail::FormatTexts(pattern, texts.data(), texts.size());
    }
}

}  // namespace Engine
