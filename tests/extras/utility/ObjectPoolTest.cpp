/*
 * Checks a pool that hands out stored items and calls a creation callback when it has none left.
 * The callbacks passed by MakePool count creations and resets, and each Bullet counts its own
 * resets, so a test can tell a new item from a reused one and see when the reset happens. The pool
 * works as a stack: Get takes the item returned last, and Return compares the new item with the
 * top alone.
 */
#include "extras/utility/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct Bullet {
    int resets = 0;
};
using BulletPtr = std::shared_ptr<Bullet>;

struct Counters {
    int created = 0;
    int reset = 0;
};

// The callbacks hold the counters by reference, so the Counters object has to outlive the pool;
// the tests declare it first.
Tamsel::ObjectPool<BulletPtr> MakePool(int size, Counters& counters) {
    return Tamsel::ObjectPool<BulletPtr>(
        size,
        [&] {
            ++counters.created;
            return std::make_shared<Bullet>();
        },
        [&](BulletPtr& bullet) {
            ++counters.reset;
            ++bullet->resets;
        });
}

TEST(ObjectPool, CountsItemsAndMakesNewOnesWhenEmpty) {
    Counters counters;
    auto pool = MakePool(2, counters);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(counters.created, 2);
    const BulletPtr first = pool.Get();
    const BulletPtr second = pool.Get();
    EXPECT_EQ(pool.Count(), 0);
    const BulletPtr third = pool.Get();
    // Two were made when the pool was built and the third Get found it empty: 2 + 1 = 3.
    EXPECT_EQ(counters.created, 3);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(counters.reset, 3);  // every item handed out is reset
    EXPECT_EQ(MakePool(0, counters).Count(), 0);
}

TEST(ObjectPool, ReturnedItemsComeBackLastInFirstOutAndResetWhenHandedOut) {
    Counters counters;
    auto pool = MakePool(0, counters);
    const BulletPtr a = pool.Get();
    const BulletPtr b = pool.Get();
    pool.Return(a);
    pool.Return(b);
    EXPECT_EQ(b->resets, 1);  // not reset on return
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(b->resets, 2);
    EXPECT_EQ(pool.Get(), a);
}

TEST(ObjectPool, ReturningTwiceInARowKeepsOneAndNullIsIgnored) {
    Counters counters;
    auto pool = MakePool(0, counters);
    const BulletPtr a = pool.Get();
    const BulletPtr b = pool.Get();
    pool.Return(a);
    pool.Return(a);
    EXPECT_EQ(pool.Count(), 1);
    pool.Return(nullptr);
    EXPECT_EQ(pool.Count(), 1);
    pool.Return(b);
    // The stack holds a then b, so the comparison is with b and a goes in again: 1 + 1 + 1 = 3.
    // From here two Get calls could hand out the same item.
    pool.Return(a);  // lying deeper now: not noticed, as documented
    EXPECT_EQ(pool.Count(), 3);
}

TEST(ObjectPool, MissingCallbacksAndNegativeSizesAreRefused) {
    const auto create = [] { return std::make_shared<Bullet>(); };
    const auto reset = [](BulletPtr&) {};
    try {
        Tamsel::ObjectPool<BulletPtr>(1, nullptr, nullptr);
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        // rfind with position 0 tests for a prefix. Both callbacks are null here, so this also
        // fixes that onCreate is checked first.
        EXPECT_EQ(std::string(error.what()).rfind("onCreate", 0), 0u) << error.what();
    }
    try {
        Tamsel::ObjectPool<BulletPtr>(1, create, nullptr);
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()).rfind("onReset", 0), 0u) << error.what();
    }
    EXPECT_THROW(Tamsel::ObjectPool<BulletPtr>(-1, create, reset), std::out_of_range);
}

TEST(ObjectPool, HoldsValuesToo) {
    // The reset callback takes the item by reference, so its change shows in the value handed out.
    Tamsel::ObjectPool<std::string> pool(
        1, [] { return std::string("fresh"); }, [](std::string& text) { text += "!"; });
    EXPECT_EQ(pool.Get(), "fresh!");
    pool.Return("used");
    // Two separate strings count as the same item because the comparison is by value; for shared
    // pointers it is by identity.
    pool.Return("used");  // equal to the top: kept once
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Get(), "used!");
}

}  // namespace
