/*
 * Precomputes how each set of match positions reads, so that a look-up during a search is an array
 * access instead of a hash search. The tables are filled on the first call that needs them and
 * stay constant afterwards. ToMask and ToCode convert between bit sets and the position lists of
 * the rules, and the tables are built through them.
 */
#include "solver/GlyphTable.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "rules/Calculator.h"
#include "rules/MatchDef.h"

namespace {

// reading, form and readable answer questions about a set; canonical goes the other way, from an
// ASCII character to its set.
struct Tables {
    std::array<char, GlyphTable::MaskCount> reading{};
    std::array<bool, GlyphTable::MaskCount> form{};
    std::vector<CellMask> readable;
    std::array<CellMask, 128> canonical{};

    Tables() {
        // The same look-ups, in the same order, as reading a row in the game.
        const auto& numbers = MatchDef::Numbers();
        const auto& operators = MatchDef::Operators();
        for (std::size_t mask = 0; mask < GlyphTable::MaskCount; ++mask) {
            const MatchCode code = GlyphTable::ToCode(static_cast<CellMask>(mask));
            char c = '\0';
            if (const auto digit = numbers.find(code); digit != numbers.end()) {
                c = static_cast<char>('0' + digit->second);
            } else if (const auto op = operators.find(code); op != operators.end()) {
                c = OperatorCharacter(op->second);
            } else if (MatchDef::IsEqual(code)) {
                c = Calculator::Equal;
            }
            reading[mask] = c;
            // Masks are visited in ascending order, which is what keeps readable sorted.
            if (c != '\0') {
                readable.push_back(static_cast<CellMask>(mask));
            }
        }
        for (const char c : std::string_view("0123456789+-*/=")) {
            const MatchValue& value = Calculator::GetValue(c);
            canonical[static_cast<unsigned char>(c)] = GlyphTable::ToMask(value.code());
            // A character may have several accepted codes. A set that reads as a character but is
            // not marked here is a look-alike.
            for (const auto& accepted : value.codes) {
                form[GlyphTable::ToMask(accepted)] = true;
            }
        }
    }
};

// The constructor runs inside this initialization, so nothing it calls may come back to Get;
// ToMask and ToCode do not.
const Tables& Get() {
    static const Tables tables;
    return tables;
}

}  // namespace

char GlyphTable::Read(CellMask mask) {
    return mask < MaskCount ? Get().reading[mask] : '\0';
}

bool GlyphTable::IsForm(CellMask mask) {
    return mask < MaskCount && Get().form[mask];
}

std::span<const CellMask> GlyphTable::ReadableMasks() {
    return Get().readable;
}

bool GlyphTable::InAlphabet(char c) {
    return (c >= '0' && c <= '9') || c == Calculator::Add || c == Calculator::Minus ||
           c == Calculator::Multiply || c == Calculator::Divide || c == Calculator::Equal;
}

CellMask GlyphTable::CanonicalForm(char c) {
    // This check also keeps the index below within the 128 entries of canonical.
    if (!InAlphabet(c)) {
        return ToMask(Calculator::GetValue(c).code());  // throws, naming the character
    }
    return Get().canonical[static_cast<unsigned char>(c)];
}

CellMask GlyphTable::ToMask(const MatchCode& code) {
    unsigned mask = 0;
    for (const std::int32_t position : code.Values()) {
        if (position < 1 || position > PositionCount) {
            throw std::out_of_range("match position " + std::to_string(position) +
                                    " is not 1 to 13");
        }
        // Positions 1 and 2 give bits 0 and 1, so mask 3; a repeated position changes nothing.
        mask |= 1u << (position - 1);
    }
    return static_cast<CellMask>(mask);
}

MatchCode GlyphTable::ToCode(CellMask mask) {
    std::vector<std::int32_t> positions;
    for (int position = 1; position <= PositionCount; ++position) {
        if ((mask >> (position - 1)) & 1u) {
            positions.push_back(position);
        }
    }
    return MatchCode(std::move(positions));
}
