/*
 * Precomputes what every possible set of matches in a cell reads as. Build fills the table by hash
 * from GlyphForms, then derives the table by mask from it, so both ways of reading agree. The
 * readable masks are counted and collected from the finished tables, which fixes the order of the
 * definitions here. The remaining functions convert between masks and codes and look up canonical
 * forms.
 */
#include "rules/GlyphTable.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "rules/Calculator.h"
#include "rules/GlyphForms.h"

namespace {

using GlyphTableDetail::HashCount;
using GlyphTableDetail::MaskCount;
using GlyphTableDetail::PositionCount;
using GlyphTableDetail::Tables;

// The '1', positions 4 and 5, sets bits 3 and 4 and gives 24.
constexpr CellMask MaskOf(const GlyphForm& form) {
    unsigned mask = 0;
    for (const std::int8_t position : form.Positions()) {
        mask |= 1u << (position - 1);
    }
    return static_cast<CellMask>(mask);
}

// The hash of a set's positions in ascending order.
constexpr std::int32_t HashOf(CellMask mask) {
    // Positions are packed to the front because the hash pairs the first with the last; gaps would
    // change it.
    std::array<std::int32_t, PositionCount> positions{};
    std::size_t count = 0;
    for (int position = 1; position <= PositionCount; ++position) {
        if ((mask >> (position - 1)) & 1u) {
            positions[count++] = position;
        }
    }
    return MatchCode::Hash(positions.data(), count);
}

constexpr Tables Build() {
    Tables tables;
    for (const GlyphForm& form : GlyphForms) {
        const auto hash = static_cast<std::uint32_t>(
            MatchCode::Hash(form.Positions().data(), form.Positions().size()));
        // A form beyond the table, or two forms alike by hash, would make a cell ambiguous: the
        // build stops here rather than read a cell wrongly.
        if (hash >= HashCount || tables.byHash[hash] != '\0') {
            throw "a glyph form cannot be told apart by its hash";
        }
        tables.byHash[hash] = form.character;
        tables.form[MaskOf(form)] = true;
        auto& canonical = tables.canonical[static_cast<unsigned char>(form.character)];
        // Zero means not yet set, as no form is empty. The first form listed wins: '-' keeps
        // position 7, mask 64, when 8 and 9 follow.
        if (canonical == 0) {
            canonical = MaskOf(form);
        }
    }
    // This needs byHash complete. Look-alikes enter here: 7,10 and 7,10,12 both hash to 133, so
    // both masks read as '+', though only the first is marked in form.
    for (std::size_t mask = 0; mask < MaskCount; ++mask) {
        const auto hash = static_cast<std::uint32_t>(HashOf(static_cast<CellMask>(mask)));
        tables.byMask[mask] = hash < HashCount ? tables.byHash[hash] : '\0';
    }
    return tables;
}

// The array of readable masks needs its size before it can be filled; BuildReadable must use the
// same test as this count.
constexpr std::size_t CountReadable(const Tables& tables) {
    std::size_t count = 0;
    for (const char c : tables.byMask) {
        count += c != '\0' ? 1 : 0;
    }
    return count;
}

}  // namespace

// Defined outside the unnamed namespaces because the header declares it extern for its inline
// readers.
constexpr Tables GlyphTableDetail::tables = Build();

namespace {

constexpr std::size_t ReadableCount = CountReadable(GlyphTableDetail::tables);

constexpr std::array<CellMask, ReadableCount> BuildReadable() {
    std::array<CellMask, ReadableCount> readable{};
    std::size_t at = 0;
    for (std::size_t mask = 0; mask < MaskCount; ++mask) {
        if (GlyphTableDetail::tables.byMask[mask] != '\0') {
            readable[at++] = static_cast<CellMask>(mask);
        }
    }
    return readable;
}

constexpr std::array<CellMask, ReadableCount> Readable = BuildReadable();

}  // namespace

std::span<const CellMask> GlyphTable::ReadableMasks() {
    return Readable;
}

CellMask GlyphTable::CanonicalForm(char c) {
    // The alphabet is plain ASCII, so passing this test also keeps the index within the 128
    // entries.
    if (!InAlphabet(c)) {
        return ToMask(Calculator::GetValue(c).code());  // throws, naming the character
    }
    return GlyphTableDetail::tables.canonical[static_cast<unsigned char>(c)];
}

CellMask GlyphTable::ToMask(const MatchCode& code) {
    unsigned mask = 0;
    for (const std::int32_t position : code.Values()) {
        // Checked before the shift, which would be undefined for a negative count.
        if (position < 1 || position > PositionCount) {
            throw std::out_of_range("match position " + std::to_string(position) +
                                    " is not 1 to 13");
        }
        // Order and repeats are lost: 5,4 and 4,5 give the same mask.
        mask |= 1u << (position - 1);
    }
    return static_cast<CellMask>(mask);
}

// Mask 24 gives 4,5; bits above position 13 are ignored.
MatchCode GlyphTable::ToCode(CellMask mask) {
    std::vector<std::int32_t> positions;
    for (int position = 1; position <= PositionCount; ++position) {
        if ((mask >> (position - 1)) & 1u) {
            positions.push_back(position);
        }
    }
    return MatchCode(std::move(positions));
}
