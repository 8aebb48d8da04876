/*
 * Walks depth first through the texts of the equation's length that keep an equation's shape and
 * are within reach, counting those drawn in true forms and recording those whose two sides are
 * equal. Of first works out, for each cell and character, the set of match counts it can cost;
 * Visit adds these sets cell by cell and Finish judges the full row. Because costs travel as sets,
 * a text is visited once however many ways it can be drawn. The steps walked are charged to the
 * caller's budget.
 */
#include "solver/RowSurvey.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/log/Format.h"
#include "rules/SideValue.h"
#include "solver/CharacterClass.h"

namespace {

// A set of (taken away, dropped in) match counts, both 0 to 7: bit 8 * taken + dropped.
using PairSet = std::uint64_t;

// Three taken and two dropped is bit 26. A count of 8 would run into another pair's bit.
constexpr int Bit(int taken, int dropped) {
    return taken * 8 + dropped;
}

// The pairs with both counts at most `most`.
constexpr PairSet Within(int most) {
    PairSet set = 0;
    for (int taken = 0; taken <= most; ++taken) {
        for (int dropped = 0; dropped <= most; ++dropped) {
            set |= PairSet{1} << Bit(taken, dropped);
        }
    }
    return set;
}

// The pairs a whole row may end with: no more dropped in than taken away, and under MoveOnly
// exactly as many.
PairSet Balanced(int most, MoveRules rules) {
    // For `most` 2, Game gives six pairs, (0,0) to (2,2) with dropped never above taken; MoveOnly
    // gives just the three with equal counts.
    PairSet set = 0;
    for (int taken = 0; taken <= most; ++taken) {
        for (int dropped = 0; dropped <= taken; ++dropped) {
            if (rules == MoveRules::Game || dropped == taken) {
                set |= PairSet{1} << Bit(taken, dropped);
            }
        }
    }
    return set;
}

// Every sum of a pair of `a` and a pair of `b`, kept within `limit`.
PairSet Sum(PairSet a, PairSet b, PairSet limit) {
    PairSet out = 0;
    for (PairSet rest = a; rest != 0; rest &= rest - 1) {
        const int bit = std::countr_zero(rest);
        const int dropped = bit % 8;
        // Drop the pairs of b whose dropped count would run into the next row of the grid.
        PairSet columns = 0;
        // With 2 already dropped, only columns 0 to 5 of b stay; column 6 would come out as one
        // more taken and none dropped.
        for (int d = 0; d + dropped < 8; ++d) {
            columns |= 0x0101010101010101ull << d;
        }
        // Shifting adds both counts at once: (1,2) is bit 10, (2,1) is bit 17, and bit 27 is
        // (3,3). Sums of more than 7 taken fall off the top.
        out |= (b & columns) << bit;
    }
    return out & limit;
}

// Taken is the high part of the bit number, so the lowest bit set has the fewest. The set must not
// be empty, or this gives 8.
int LeastTaken(PairSet set) {
    return std::countr_zero(set) / 8;
}

constexpr int CountMatches(unsigned mask) {
    return std::popcount(mask);
}

// Where a prefix stands in the shape of an equation: each side an optional sign, then numbers
// joined by single operators, and one equal sign between them.
enum Syntax : std::uint8_t { Start, Sign, Number, Operator, Done };

struct Place {
    Syntax syntax = Start;
    bool right = false;  // past the equal sign
};

// The place after one more character, or nullopt where the shape forbids it. A sign opens a side
// or joins two numbers, but never follows another sign or operator. The equal sign goes back to
// Start, so the right side may open with a sign too, and a second one is refused.
std::optional<Place> Next(Place at, CharacterClass type) {
    switch (type) {
        case DigitClass:
            return Place{Number, at.right};
        case SignClass:
            if (at.syntax == Start) {
                return Place{Sign, at.right};
            }
            return at.syntax == Number ? std::optional(Place{Operator, at.right}) : std::nullopt;
        case ProductClass:
            return at.syntax == Number ? std::optional(Place{Operator, at.right}) : std::nullopt;
        case EqualClass:
            return at.syntax == Number && !at.right ? std::optional(Place{Start, true})
                                                    : std::nullopt;
    }
    return std::nullopt;
}

constexpr std::string_view Alphabet = "0123456789+-*/=";

// What one cell can end as for one character: the pairs of true forms, of look-alikes and of
// variant digit shapes.
struct Ending {
    char character = '\0';
    CharacterClass type = DigitClass;
    // A set is empty when the character cannot be reached in that kind of drawing.
    PairSet form = 0;
    PairSet lookAlike = 0;
    PairSet variant = 0;
};

struct Walker {
    std::vector<std::vector<Ending>> endings;
    std::string start;
    PairSet limit = 0;
    PairSet balanced = 0;
    std::uint64_t steps = 0;
    std::uint64_t maxSteps = 0;
    int moves = 0;
    // One buffer for the whole walk, already as long as the row; only the cells before the current
    // one are meaningful.
    std::string text;
    RowSurvey& survey;

    // form: rows of true shapes only; look: with a look-alike and no variant; variant: with a
    // variant digit.
    void Visit(std::size_t cell, Place place, PairSet form, PairSet look, PairSet variant,
               const SideValue& side, std::optional<std::int32_t> left, bool valued) {
        if (++steps > maxSteps) {
            throw SearchTooBig(Engine::Format(
                "more than {0} rows to survey within {1} moves; ask for fewer moves or a "
                "shorter equation",
                maxSteps, moves));
        }
        if (cell == endings.size()) {
            Finish(place, form, look, variant, side, left, valued);
            return;
        }
        for (const Ending& ending : endings[cell]) {
            const auto next = Next(place, ending.type);
            if (!next) {
                continue;
            }
            const PairSet shown = ending.form | ending.lookAlike;
            const PairSet nowForm = Sum(form, ending.form, limit);
            // A row counts as look from its first look-alike on, so true forms may come before or
            // after it. The variant set below works the same way, and takes in rows that also have
            // look-alikes.
            const PairSet nowLook = Sum(look, shown, limit) | Sum(form, ending.lookAlike, limit);
            const PairSet nowVariant = Sum(variant, shown | ending.variant, limit) |
                                       Sum(form | look, ending.variant, limit);
            // Counts only grow, so a prefix over the limit cannot come back within it. Balance is
            // left to Finish, since later cells may still take matches away.
            if ((nowForm | nowLook | nowVariant) == 0) {
                continue;
            }
            text[cell] = ending.character;
            if (ending.type == EqualClass) {
                const auto value = side.Value();
                Visit(cell + 1, *next, nowForm, nowLook, nowVariant, SideValue(), value,
                      valued && value.has_value());
                continue;
            }
            SideValue longer = side;
            // A side that can no longer be valued does not end the branch: breadth counts rows by
            // their shape, whether or not they have a value.
            const bool stillValued = valued && longer.Push(ending.character);
            Visit(cell + 1, *next, nowForm, nowLook, nowVariant, stillValued ? longer : side, left,
                  stillValued);
        }
    }

    void Finish(Place place, PairSet form, PairSet look, PairSet variant, const SideValue& side,
                std::optional<std::int32_t> left, bool valued) {
        // Refuses a row without an equal sign, and one that ends in a sign, an operator or the
        // equal sign itself.
        if (!place.right || place.syntax != Number) {
            return;
        }
        form &= balanced;
        look &= balanced;
        variant &= balanced;
        // Counted before the values are compared, so wrong equations are included.
        if (form != 0 && text != start) {
            ++survey.breadth;
        }
        // While valued holds, left has a value, so a right side without one compares unequal and
        // is refused too.
        if (!valued || (form | look | variant) == 0 || side.Value() != left) {
            return;
        }
        // Each kind has its own least, so the same text may cost less as a look-alike than in true
        // forms.
        const auto least = [](PairSet set) {
            return set == 0 ? std::nullopt : std::optional(LeastTaken(set));
        };
        if (survey.right.size() == RowSurvey::MaxRight) {
            throw SearchTooBig(Engine::Format(
                "more than {0} right rows within {1} moves; ask for fewer moves or a shorter "
                "equation",
                RowSurvey::MaxRight, moves));
        }
        survey.right.push_back({text, least(form), least(look), least(variant)});
    }
};

}  // namespace

std::span<const VariantShape> RowSurvey::VariantShapes() {
    // Positions count from 1, so {1, 2} gives bits 0 and 1.
    const auto mask = [](std::initializer_list<int> positions) {
        unsigned bits = 0;
        for (const int position : positions) {
            bits |= 1u << (position - 1);
        }
        return static_cast<CellMask>(bits);
    };
    static const std::array<VariantShape, 4> shapes{{
        {mask({2, 3, 4, 5}), '7', "a 7 of four matches"},
        {mask({2, 3, 4, 5, 7}), '9', "a 9 without its tail"},
        {mask({1, 2, 5, 6, 7}), '6', "a 6 without its top"},
        {mask({1, 2}), '1', "a 1 drawn on the left"},
    }};
    return shapes;
}

// The first in the order of the walk, not the cheapest, or null if there is none. It points into
// `right`, so it must not outlive the survey or a change to that list.
const RowSurvey::Reached* RowSurvey::LookAlikeWin() const {
    const auto it = std::find_if(right.begin(), right.end(),
                                 [](const Reached& r) { return r.lookAlike.has_value(); });
    return it == right.end() ? nullptr : &*it;
}

const RowSurvey::Reached* RowSurvey::VariantWin() const {
    const auto it = std::find_if(right.begin(), right.end(),
                                 [](const Reached& r) { return r.variant.has_value(); });
    return it == right.end() ? nullptr : &*it;
}

RowSurvey RowSurvey::Of(std::string_view equation, int moves, MoveRules rules) {
    SearchBudget budget;
    return Of(equation, moves, rules, budget);
}

RowSurvey RowSurvey::Of(std::string_view equation, int moves, MoveRules rules,
                        SearchBudget& budget) {
    // Checked before any set is built: MaxMoves has to be 7 at most for the counts to fit a
    // PairSet.
    if (moves < 0 || moves > MaxMoves) {
        throw std::out_of_range(
            Engine::Format("a survey takes 0 to {0} moves, not {1}", MaxMoves, moves));
    }
    const std::vector<CellMask> row = Solver::RowOf(equation);
    RowSurvey survey;
    // Filled in the order of Walker's fields, so a change to that order has to be made here too.
    Walker walker{{},    std::string(equation), Within(moves), Balanced(moves, rules),
                  0,     budget.Left(),         moves,         std::string(equation.size(), ' '),
                  survey};
    // From 011 to 110 one match is taken and one dropped, which is bit 9; a change over the move
    // limit gives the empty set.
    const auto pair = [&](CellMask start, CellMask end) -> PairSet {
        const int taken = CountMatches(static_cast<unsigned>(start & ~end));
        const int dropped = CountMatches(static_cast<unsigned>(end & ~start));
        if (taken > moves || dropped > moves) {
            return 0;
        }
        return PairSet{1} << Bit(taken, dropped);
    };
    for (const CellMask start : row) {
        std::vector<Ending> endings;
        for (const char c : Alphabet) {
            endings.push_back({c, ClassOf(c), 0, 0, 0});
        }
        // Finds an ending by its character's index in Alphabet, which holds only until the
        // unreachable ones are erased below.
        const auto of = [&](char c) -> Ending& { return endings[Alphabet.find(c)]; };
        for (const CellMask mask : GlyphTable::ReadableMasks()) {
            Ending& ending = of(GlyphTable::Read(mask));
            (GlyphTable::IsForm(mask) ? ending.form : ending.lookAlike) |= pair(start, mask);
        }
        for (const VariantShape& shape : VariantShapes()) {
            of(shape.digit).variant |= pair(start, shape.mask);
        }
        std::erase_if(endings,
                      [](const Ending& e) { return (e.form | e.lookAlike | e.variant) == 0; });
        walker.endings.push_back(std::move(endings));
    }
    try {
        // The set 1 holds just the pair (0,0): nothing spent yet. Look and variant start empty, as
        // no cell has been drawn.
        walker.Visit(0, Place{}, PairSet{1}, 0, 0, SideValue(), std::nullopt, true);
    } catch (...) {
        // A walk that was cut short is charged for its steps as well.
        budget.Spend(walker.steps);
        throw;
    }
    budget.Spend(walker.steps);
    return survey;
}
