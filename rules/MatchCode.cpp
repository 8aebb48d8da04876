#include "rules/MatchCode.h"

#include <ostream>

std::int32_t MatchCode::Hash(const std::int32_t* positions, std::size_t count) {
    // Unsigned arithmetic wraps by definition and gives the bit pattern of the 32-bit signed
    // wrap-around. The products are symmetric (v[j]*v[n-1-j] twice), so half the pairs do.
    std::uint32_t hash = 0;
    for (std::size_t j = 0, k = count; j < k--; ++j) {
        const auto a = static_cast<std::uint32_t>(positions[j]);
        const auto b = static_cast<std::uint32_t>(positions[k]);
        hash += j == k ? a + ((a * a) ^ 124u) : a + b + 2 * ((a * b) ^ 124u);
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

std::ostream& operator<<(std::ostream& out, const MatchCode& code) {
    return out << code.ToString();
}
