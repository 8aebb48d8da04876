#pragma once

#include <cstdint>

// What turning cells into their targets takes: the matches taken out of them and the matches
// dropped into them. One type, so that the two counts are never passed the wrong way round.
struct MatchCost {
    int removed = 0;
    int added = 0;

    constexpr MatchCost operator+(MatchCost other) const {
        return {removed + other.removed, added + other.added};
    }
    constexpr bool operator==(const MatchCost&) const = default;
};
