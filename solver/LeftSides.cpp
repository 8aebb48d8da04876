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

void LeftSides::GroupByEqualSign() {
    std::uint32_t first = 0;
    for (Heads& left : heads) {
        left.first = first;
        first += left.count;
    }
    scratch.resize(list.size());
    std::array<std::uint32_t, Solver::MaxCells> next{};
    for (std::size_t e = 0; e < heads.size(); ++e) {
        next[e] = heads[e].first;
    }
    for (const Head& head : list) {
        scratch[next[head.equal]++] = head;
    }
    list.swap(scratch);
}

// About as many buckets as there are sides, keeping their order within a bucket.
void LeftSides::Index(std::size_t equal) {
    Heads& left = heads[equal];
    int bits = 1;
    while (bits < 24 && (std::size_t{1} << bits) < left.count) {
        ++bits;
    }
    left.shift = 32 - bits;
    const std::size_t buckets = std::size_t{1} << bits;
    left.bucketFirst = static_cast<std::uint32_t>(bucketStarts.size());
    bucketStarts.resize(bucketStarts.size() + buckets + 1, 0);
    std::uint32_t* starts = bucketStarts.data() + left.bucketFirst;
    const Head* own = list.data() + left.first;
    for (std::uint32_t i = 0; i < left.count; ++i) {
        ++starts[left.BucketOf(own[i].value) + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) {
        starts[b + 1] += starts[b];
    }
    cursors.assign(starts, starts + buckets);
    // Into the same stretch of the copy, which grouping left as long as the list.
    Head* bucketed = scratch.data() + left.first;
    for (std::uint32_t i = 0; i < left.count; ++i) {
        bucketed[cursors[left.BucketOf(own[i].value)]++] = own[i];
    }
    indexed = &left;
}
