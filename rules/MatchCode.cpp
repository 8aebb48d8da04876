#include "rules/MatchCode.h"

#include <ostream>

std::int32_t MatchCode::Hash(const std::int32_t* positions, std::size_t count) {
    // Unsigned arithmetic wraps by definition; the result is the same bit pattern the 32-bit
    // signed wrap-around gives.
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < count; ++i) {
        hash += static_cast<std::uint32_t>(positions[i]);
    }
    for (std::size_t j = 0; j < count; ++j) {
        const auto product = static_cast<std::uint32_t>(positions[j]) *
                             static_cast<std::uint32_t>(positions[count - 1 - j]);
        hash += product ^ 124u;
    }
    return static_cast<std::int32_t>(hash);
}

std::string MatchCode::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(values[i]);
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const MatchCode& code) { return out << code.ToString(); }
