#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "rules/MatchCode.h"

// The matches of one cell as a bit set: bit p-1 stands for match position p (1 to 13).
using CellMask = std::uint16_t;

// What every one of the 8192 sets of match positions reads as, for searches that try many rows.
// Built once from MatchDef with the game's own reading: the positions in ascending order, the
// identity of codes by hash, digits before operators before the equal sign. So a set that is no
// form but hashes like one reads as that character, exactly as in the game.
class GlyphTable {
public:
    static constexpr int PositionCount = 13;
    static constexpr std::size_t MaskCount = std::size_t{1} << PositionCount;

    GlyphTable() = delete;

    // The character the set reads as, or '\0' when it is no character.
    static char Read(CellMask mask);
    // Whether the set is one of the accepted forms of its character (not a hash look-alike).
    static bool IsForm(CellMask mask);
    // Every set that reads as a character, in ascending order of the mask.
    static std::span<const CellMask> ReadableMasks();
    // The canonical form of an equation character, the one a new row is drawn with;
    // std::out_of_range for a character outside the equation alphabet.
    static CellMask CanonicalForm(char c);
    // Whether the character is one of 0-9 + - * / =.
    static bool InAlphabet(char c);

    static CellMask ToMask(const MatchCode& code);
    // The positions in ascending order, as a cell reports them.
    static MatchCode ToCode(CellMask mask);
};
