#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Toolkit::Signal::Detail {

[[noreturn]] void ThrowNullHandler();
[[noreturn]] void ThrowChangedDuringDispatch();
[[noreturn]] void ThrowTooManyHandlers();
void ReportDuplicate(const std::string& handlerName);

// The handlers of one signal (or of one key of a keyed signal): a hash set that keeps its
// handlers in a plain array, so a dispatch walks them in place and allocates nothing.
//
// Handlers are visited in the order they were added, except that a handler added after
// removals takes the place freed most recently; a set that becomes empty starts afresh.
//
// A walk in progress is told about every change to the set, including the set's destruction
// (a keyed signal may forget a key from inside one of that key's handlers); it then stops with
// std::logic_error at its next step, without touching the set again.
template <class H>
class HandlerSet {
public:
    HandlerSet() = default;
    HandlerSet(const HandlerSet&) = delete;
    HandlerSet& operator=(const HandlerSet&) = delete;
    ~HandlerSet() {
        for (Walk* walk = walks; walk != nullptr; walk = walk->outer) {
            walk->changed = true;
            walk->gone = true;
        }
    }

    std::size_t Count() const { return count; }

    bool Contains(const H& handler) const { return Find(handler, Bucket(handler)) != none; }

    // Adds a handler the set does not hold yet. A null handler throws std::invalid_argument
    // naming "handler"; a handler already held leaves the set as it is and says so on the
    // console.
    void AddUnique(const H& handler) {
        if (!handler) {
            ThrowNullHandler();
        }
        if (!Add(handler)) {
            ReportDuplicate(handler.Name());
        }
    }

    // False when the set already holds the handler.
    bool Add(const H& handler) {
        if (!buckets.empty() && Find(handler, Bucket(handler)) != none) {
            return false;
        }
        if (count >= buckets.size()) {
            Rehash(buckets.empty() ? 4 : buckets.size() * 2);
        }
        std::uint32_t index = freeHead;
        if (index != none) {
            freeHead = slots[index].next;
            slots[index].handler = handler;
        } else {
            if (slots.size() >= none) {
                ThrowTooManyHandlers();
            }
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({handler, none});
        }
        const std::size_t bucket = Bucket(handler);
        slots[index].next = buckets[bucket];
        buckets[bucket] = index;
        ++count;
        Touch();
        return true;
    }

    // False when the set does not hold the handler.
    bool Remove(const H& handler) {
        if (count == 0) {
            return false;
        }
        const std::size_t bucket = Bucket(handler);
        std::uint32_t* link = &buckets[bucket];
        while (*link != none && !(slots[*link].handler == handler)) {
            link = &slots[*link].next;
        }
        if (*link == none) {
            return false;
        }
        const std::uint32_t index = *link;
        *link = slots[index].next;
        slots[index] = {H{}, freeHead};
        freeHead = index;
        if (--count == 0) {
            // Every chain is already empty; only the free places are left to forget.
            slots.clear();
            freeHead = none;
        }
        Touch();
        return true;
    }

    void Clear() {
        if (count == 0) {
            return;
        }
        slots.clear();
        buckets.assign(buckets.size(), none);
        freeHead = none;
        count = 0;
        Touch();
    }

    // Calls every handler with the values. A handler's exception leaves at once; a change to
    // the set made while a handler runs ends the walk with std::logic_error when it returns.
    template <class... V>
    void Call(const V&... values) {
        if (count == 0) {
            return;
        }
        Walk walk{walks};
        const WalkScope scope{this, &walk};
        // Every change to the array marks the walk, and a marked walk stops before it reads
        // the array again, so its bounds can be taken once.
        for (const Slot *slot = slots.data(), *end = slot + slots.size(); slot != end; ++slot) {
            const H handler = slot->handler;
            if (!handler) {
                continue;
            }
            handler(values...);
            if (walk.changed) {
                ThrowChangedDuringDispatch();
            }
        }
    }

private:
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

    struct Slot {
        H handler;           // null in a free place
        std::uint32_t next;  // the next slot in the bucket's chain, or in the free list
    };

    // A walk in progress; walks of one set nest, innermost first.
    struct Walk {
        Walk* outer;
        bool changed = false;
        bool gone = false;
    };

    struct WalkScope {
        WalkScope(HandlerSet* set, Walk* walk) : set(set), walk(walk) { set->walks = walk; }
        ~WalkScope() {
            if (!walk->gone) {
                set->walks = walk->outer;
            }
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
        HandlerSet* set;
        Walk* walk;
    };

    std::size_t Bucket(const H& handler) const { return handler.Hash() & (buckets.size() - 1); }

    std::uint32_t Find(const H& handler, std::size_t bucket) const {
        if (buckets.empty()) {
            return none;
        }
        std::uint32_t index = buckets[bucket];
        while (index != none && !(slots[index].handler == handler)) {
            index = slots[index].next;
        }
        return index;
    }

    void Rehash(std::size_t bucketCount) {
        buckets.assign(bucketCount, none);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].handler) {
                const std::size_t bucket = Bucket(slots[i].handler);
                slots[i].next = buckets[bucket];
                buckets[bucket] = static_cast<std::uint32_t>(i);
            }
        }
    }

    void Touch() {
        for (Walk* walk = walks; walk != nullptr; walk = walk->outer) {
            walk->changed = true;
        }
    }

    std::vector<Slot> slots;
    std::vector<std::uint32_t> buckets;  // a power of two of chain heads
    std::uint32_t freeHead = none;
    std::size_t count = 0;
    Walk* walks = nullptr;
};

}  // namespace Toolkit::Signal::Detail
