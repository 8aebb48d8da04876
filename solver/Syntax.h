#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "solver/CharacterClass.h"

// Where a prefix of the row stands in the shape of a right equation: each side an optional sign,
// then numbers joined by single operators; one equal sign. The shape Calculator::IsRight asks
// for, followed while the row is built so that a hopeless prefix is cut at once.
enum Syntax : std::uint8_t {
    LeftStart,
    LeftSign,
    LeftNumber,
    LeftOperator,
    RightStart,
    RightSign,
    RightNumber,
    RightOperator,
};
constexpr std::size_t SyntaxCount = RightOperator + 1;

constexpr bool OnLeft(Syntax state) {
    return state < RightStart;
}

// The classes that may come next, and where they lead.
constexpr bool Allowed(Syntax state, CharacterClass type) {
    switch (state) {
        case LeftStart:
        case RightStart:
            return type == DigitClass || type == SignClass;
        case LeftNumber:
            return true;
        case RightNumber:
            return type != EqualClass;
        default:
            return type == DigitClass;
    }
}

constexpr Syntax Next(Syntax state, CharacterClass type) {
    const bool left = OnLeft(state);
    switch (type) {
        case DigitClass:
            return left ? LeftNumber : RightNumber;
        case SignClass:
            if (state == LeftStart || state == RightStart) {
                return left ? LeftSign : RightSign;
            }
            return left ? LeftOperator : RightOperator;
        case ProductClass:
            return left ? LeftOperator : RightOperator;
        case EqualClass:
            break;
    }
    return RightStart;
}

// One class that may come next in a state, and where it leads.
struct Transition {
    CharacterClass type;
    Syntax next;
};

struct Transitions {
    std::array<Transition, ClassCount> steps{};
    std::uint8_t count = 0;
    constexpr const Transition* begin() const { return steps.data(); }
    constexpr const Transition* end() const { return steps.data() + count; }
};

// Allowed and Next for every state, worked out by the compiler.
constexpr std::array<Transitions, SyntaxCount> TransitionTable = [] {
    std::array<Transitions, SyntaxCount> table{};
    for (std::size_t state = 0; state < SyntaxCount; ++state) {
        Transitions& from = table[state];
        for (int type = 0; type < ClassCount; ++type) {
            const auto syntax = static_cast<Syntax>(state);
            const auto kind = static_cast<CharacterClass>(type);
            if (Allowed(syntax, kind)) {
                from.steps[from.count++] = {kind, Next(syntax, kind)};
            }
        }
    }
    return table;
}();
