#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "rules/MatchCode.h"

// The matches of one cell as a bit set: bit p-1 stands for match position p (1 to 13).
using CellMask = std::uint16_t;

namespace GlyphTableDetail {

inline constexpr int PositionCount = 13;
inline constexpr std::size_t MaskCount = std::size_t{1} << PositionCount;
// Every form hashes below this (the largest, the 8, to 836), each to its own value.
inline constexpr std::size_t HashCount = 1024;

struct Tables {
    std::array<char, HashCount> byHash{};
    std::array<char, MaskCount> byMask{};
    std::array<bool, MaskCount> form{};
    std::array<CellMask, 128> canonical{};
};

// Built by the compiler from GlyphForms; nothing is made when a program starts.
extern const Tables tables;

}  // namespace GlyphTableDetail

// What a cell reads as: the game's one reading table, shared by the calculator and the solver.
// A cell is read by the hash of its positions (MatchCode's identity), so a set that is no form
// but hashes like one reads as that character, exactly as in the game. A set of positions given
// as a mask is read in ascending order, as a cell reports them.
class GlyphTable {
public:
    static constexpr int PositionCount = GlyphTableDetail::PositionCount;
    static constexpr std::size_t MaskCount = GlyphTableDetail::MaskCount;

    GlyphTable() = delete;

    // The character a code of this hash reads as, or '\0' when it is no character.
    static char ReadHash(std::int32_t hash) {
        const auto at = static_cast<std::uint32_t>(hash);
        return at < GlyphTableDetail::HashCount ? GlyphTableDetail::tables.byHash[at] : '\0';
    }
    static char Read(const MatchCode& code) { return ReadHash(code.GetHashCode()); }

    // The character the set reads as, or '\0' when it is no character.
    static char Read(CellMask mask) {
        return mask < MaskCount ? GlyphTableDetail::tables.byMask[mask] : '\0';
    }
    // Whether the set is one of the accepted forms of its character (not a hash look-alike).
    static bool IsForm(CellMask mask) {
        return mask < MaskCount && GlyphTableDetail::tables.form[mask];
    }
    // Every set that reads as a character, in ascending order of the mask.
    static std::span<const CellMask> ReadableMasks();
    // The canonical form of an equation character, the one a new row is drawn with;
    // std::out_of_range for a character outside the equation alphabet.
    static CellMask CanonicalForm(char c);
    // Whether the character is one of 0-9 + - * / =.
    static constexpr bool InAlphabet(char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '*' || c == '/' || c == '=';
    }

    // std::out_of_range for a position outside 1 to 13.
    static CellMask ToMask(const MatchCode& code);
    // The positions in ascending order, as a cell reports them.
    static MatchCode ToCode(CellMask mask);
};
