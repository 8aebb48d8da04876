#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "solver/CellOptions.h"
#include "solver/MatchCost.h"
#include "solver/Solver.h"

// The left sides a search keeps to match with the right ones: every way to fill the cells up to
// and including an equal sign, with its value, its cost and the option it takes in each cell.
// They are put together by the cell of their equal sign, then in buckets by value, one equal
// sign at a time. What they hold in memory, the buffers they grow into included, stays within
// a limit in bytes; past it Keep throws SearchTooBig.
class LeftSides {
public:
    struct Head {
        std::int32_t value;
        std::int8_t removed;
        std::int8_t added;
        std::uint8_t equal;     // the cell of its equal sign
        std::uint32_t choices;  // offset of its option indices in `pool`

        MatchCost Cost() const { return {removed, added}; }
    };

    // `budget` is the move budget, for the message.
    LeftSides(std::size_t byteLimit, int budget) : byteLimit(byteLimit), budget(budget) {}

    // Keeps the side ending with the equal sign in cell `equal`; `row` holds its options, in
    // its cells up to that one.
    void Keep(std::size_t equal, std::int32_t value, MatchCost cost, const OptionRow& row);
    // Puts the sides of each equal sign together, in buckets by value, each bucket in the order
    // its sides were kept. Once, after the last Keep.
    void GroupByEqualSign();

    bool Any(std::size_t equal) const { return heads[equal].count > 0; }
    // The fewest matches any side of this equal sign takes away, and drops in.
    MatchCost Least(std::size_t equal) const { return heads[equal].least; }
    // The equal sign whose sides Candidates looks among.
    void Select(std::size_t equal) { selected = &heads[equal]; }
    // The sides of the selected equal sign that may have this value (others share its bucket).
    std::span<const Head> Candidates(std::int32_t value) const;
    // The option indices of a side's cells, from the first to its equal sign.
    const std::uint8_t* Choices(const Head& head) const { return pool.data() + head.choices; }

    // What the sides hold now, and would hold at most once grouped and indexed.
    std::size_t Bytes() const;

private:
    // The sides of one equal sign: once grouped, a stretch of `list`, in buckets by value.
    struct Heads {
        std::uint32_t first = 0;  // list[first .. first + count)
        std::uint32_t count = 0;
        std::uint32_t bucketFirst = 0;  // bucket b is list[first + starts[bucketFirst + b] ..
                                        // first + starts[bucketFirst + b + 1])
        int shift = 31;                 // 32 less the bits of a bucket number
        MatchCost least;

        std::uint32_t BucketOf(std::int32_t value) const {
            return (static_cast<std::uint32_t>(value) * 0x9E3779B1u) >> shift;
        }
    };

    // Bytes held with `sides` places in the list and `choices` in the pool: the list, its
    // copy while grouping, and at most two bucket numbers a side.
    static std::size_t BytesFor(std::size_t sides, std::size_t choices);
    [[noreturn]] void TooBig() const;

    std::size_t byteLimit;
    int budget;
    std::array<Heads, Solver::MaxCells> heads{};  // by the cell of the equal sign
    // Shared by the sides of every equal sign, so that a search allocates a few times only.
    std::vector<Head> list;
    std::vector<std::uint8_t> pool;  // option indices of the sides' cells
    std::size_t poolUsed = 0;        // of `pool`, grown ahead in large steps
    std::vector<std::uint32_t> bucketStarts;
    std::vector<std::uint32_t> cursors;
    std::vector<Head> scratch;  // the list's copy while grouping
    const Heads* selected = nullptr;
};

// Inline: the walks call these at every side they keep and every right side they match.
inline void LeftSides::Keep(std::size_t equal, std::int32_t value, MatchCost cost,
                            const OptionRow& row) {
    // Grown by hand, so that what the sides will hold once grouped and indexed, and the old
    // buffer beside the new one while it grows, stay within the limit.
    if (list.size() == list.capacity()) {
        const std::size_t grown = std::max<std::size_t>(16, 2 * list.capacity());
        if (BytesFor(grown, pool.capacity()) > byteLimit) {
            TooBig();
        }
        list.reserve(grown);
    }
    if (poolUsed + Solver::MaxCells > pool.size()) {
        const std::size_t grown = std::max<std::size_t>(2 * pool.size(), 1024);
        if (BytesFor(list.capacity(), pool.capacity() + grown) > byteLimit) {
            TooBig();
        }
        pool.resize(grown);
    }
    const std::size_t at = poolUsed;
    list.push_back({value, static_cast<std::int8_t>(cost.removed),
                    static_cast<std::int8_t>(cost.added), static_cast<std::uint8_t>(equal),
                    static_cast<std::uint32_t>(at)});
    // The whole row, a copy of fixed size: the pool has room for it past what it holds, and the
    // cells after the side's are written over by the next one.
    std::copy(row.begin(), row.end(), pool.begin() + static_cast<std::ptrdiff_t>(at));
    poolUsed += equal + 1;
    Heads& left = heads[equal];
    left.least = left.count == 0 ? cost
                                 : MatchCost{std::min(left.least.removed, cost.removed),
                                             std::min(left.least.added, cost.added)};
    ++left.count;
}

inline std::span<const LeftSides::Head> LeftSides::Candidates(std::int32_t value) const {
    const Heads& left = *selected;
    const std::uint32_t bucket = left.BucketOf(value);
    const std::uint32_t* starts = bucketStarts.data() + left.bucketFirst;
    const Head* own = list.data() + left.first;
    return {own + starts[bucket], own + starts[bucket + 1]};
}
