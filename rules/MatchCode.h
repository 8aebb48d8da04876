#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

// The match positions (1 to 13) a cell holds, or that one form of a glyph consists of.
// Two codes are the same glyph exactly when their hashes are equal: there is no element-wise
// comparison, so some sets that are not forms read as a character (7,10,12 is a "+").
class MatchCode {
public:
    MatchCode() = default;
    explicit MatchCode(std::vector<std::int32_t> positions) : values(std::move(positions)) {}
    MatchCode(std::initializer_list<std::int32_t> positions) : values(positions) {}

    const std::vector<std::int32_t>& Values() const { return values; }

    // Sum of the positions plus, for every j, (v[j] * v[n-1-j]) xor 124; 32-bit, wrapping.
    std::int32_t GetHashCode() const { return Hash(values.data(), values.size()); }
    // A position as the hash sees it: widened to 32 bits with its sign, then taken as unsigned,
    // so a set hashes the same whatever integer type holds it.
    template <class Position>
    static constexpr std::uint32_t Bits(Position position) {
        return static_cast<std::uint32_t>(std::int32_t{position});
    }
    template <class Position>
    static constexpr std::int32_t Hash(const Position* positions, std::size_t count) {
        // Unsigned arithmetic wraps by definition and gives the bit pattern of the 32-bit signed
        // wrap-around. The products are symmetric (v[j]*v[n-1-j] twice), so half the pairs do.
        std::uint32_t hash = 0;
        for (std::size_t j = 0, k = count; j < k--; ++j) {
            const std::uint32_t a = Bits(positions[j]);
            const std::uint32_t b = Bits(positions[k]);
            hash += j == k ? a + ((a * a) ^ 124u) : a + b + 2 * ((a * b) ^ 124u);
        }
        return static_cast<std::int32_t>(hash);
    }

    bool Equals(const MatchCode* other) const {
        return other != nullptr && other->GetHashCode() == GetHashCode();
    }
    friend bool operator==(const MatchCode& a, const MatchCode& b) {
        return a.GetHashCode() == b.GetHashCode();
    }
    friend bool operator!=(const MatchCode& a, const MatchCode& b) { return !(a == b); }

    // The positions in their order joined by "," ("4,5").
    std::string ToString() const;

private:
    std::vector<std::int32_t> values;
};

std::ostream& operator<<(std::ostream& out, const MatchCode& code);

// Hashing for unordered containers keyed by code, consistent with the code's equality.
struct MatchCodeHash {
    std::size_t operator()(const MatchCode& code) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(code.GetHashCode()));
    }
};
