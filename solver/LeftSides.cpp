/*
 * Puts the kept sides in hash order with a counting sort, so that the sides which may have a given
 * value lie in one unbroken stretch, and works out the memory figure that Keep holds against the
 * limit. Candidates reads bucketStarts, which stays empty until GroupByEqualSign has run.
 */
#include "solver/LeftSides.h"

#include <algorithm>

#include "engine/log/Format.h"

std::size_t LeftSides::BytesFor(std::size_t sides, std::size_t choices) {
    return sides * (2 * sizeof(Head) + 4 * sizeof(std::uint32_t)) + choices;
}

std::size_t LeftSides::Bytes() const {
    return BytesFor(list.capacity(), pool.capacity());
}

void LeftSides::TooBig() const {
    throw SearchTooBig(Engine::Format(
        "the left sides to keep pass {0} MiB within {1} move{2}; ask for fewer moves or a "
        "shorter equation",
        byteLimit >> 20, budget, budget == 1 ? "" : "s"));
}

// About as many buckets for each equal sign as it has sides; one pass counts them, one puts each
// side in place, so that within a bucket the sides keep the order they were kept in.
void LeftSides::GroupByEqualSign() {
    std::uint32_t first = 0;
    std::size_t buckets = 0;
    for (Heads& left : heads) {
        left.first = first;
        first += left.count;
        if (left.count == 0) {
            continue;
        }
        // Five sides get 3 bits: 8 buckets, a shift of 29, and 9 entries, the last closing bucket
        // 7. At least one bit keeps the shift below 32, where it would be undefined.
        int bits = 1;
        while (bits < 24 && (std::size_t{1} << bits) < left.count) {
            ++bits;
        }
        left.shift = 32 - bits;
        left.bucketFirst = static_cast<std::uint32_t>(buckets);
        buckets += (std::size_t{1} << bits) + 1;
    }
    bucketStarts.assign(buckets, 0);
    for (const Head& head : list) {
        const Heads& left = heads[head.equal];
        // Counted one entry late, so that after the running sums entry b holds the number of sides
        // in earlier buckets.
        ++bucketStarts[left.bucketFirst + left.BucketOf(head.value) + 1];
    }
    for (const Heads& left : heads) {
        if (left.count == 0) {
            continue;
        }
        std::uint32_t* starts = bucketStarts.data() + left.bucketFirst;
        const std::size_t count = std::size_t{1} << (32 - left.shift);
        for (std::size_t b = 0; b < count; ++b) {
            starts[b + 1] += starts[b];
        }
    }
    // The cursors move on as sides are placed; bucketStarts has to stay as it is for Candidates.
    cursors.assign(bucketStarts.begin(), bucketStarts.end());
    scratch.resize(list.size());
    for (const Head& head : list) {
        const Heads& left = heads[head.equal];
        scratch[left.first + cursors[left.bucketFirst + left.BucketOf(head.value)]++] = head;
    }
    list.swap(scratch);
}
