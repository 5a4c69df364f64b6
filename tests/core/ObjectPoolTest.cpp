/*
 * Checks how an object pool makes objects in batches, lends them out and takes them back. A
 * counting factory supplies numbered objects, so the tests can tell how many were made and which
 * one came back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "core/ObjectPool.h"

namespace wm {
namespace {

// Hands out numbered objects and counts how many it made.
struct Factory {
    int made = 0;
    std::function<int()> Fn() {
        // The function holds a pointer to this Factory, so the factory is declared before the pool
        // and outlives it.
        return [this] { return ++made; };
    }
};

TEST(ObjectPool, MakesOneBatchUpFrontAndAnotherEachTimeItRunsDry) {
    Factory factory;
    ObjectPool<int> pool(3, factory.Fn());
    EXPECT_EQ(factory.made, 3);
    std::set<int> out;
    for (int i = 0; i < 4; ++i) out.insert(pool.pop());
    // The fourth pop finds the first three gone and makes three more, leaving 6 - 4 = 2 idle.
    EXPECT_EQ(factory.made, 6);
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(pool.IdleCount(), 2);
}

TEST(ObjectPool, ReserveMakesUpToATotalCountingObjectsHandedOut) {
    Factory factory;
    ObjectPool<int> pool(3, factory.Fn());
    pool.pop();
    pool.Reserve(10);
    // Three exist already, so seven are added; with two idle before, that makes nine.
    EXPECT_EQ(factory.made, 10);
    EXPECT_EQ(pool.MadeCount(), 10);
    EXPECT_EQ(pool.IdleCount(), 9) << "one is still out";
    pool.Reserve(4);
    EXPECT_EQ(factory.made, 10) << "never fewer, never again";
    for (int i = 0; i < 9; ++i) pool.pop();
    EXPECT_EQ(factory.made, 10) << "the reserve covers the peak without a new batch";
}

TEST(ObjectPool, HandsOutTheLastReturnedObjectFirst) {
    Factory factory;
    ObjectPool<int> pool(2, factory.Fn());
    const int first = pool.pop();
    const int second = pool.pop();
    pool.push(first);
    pool.push(second);
    EXPECT_EQ(pool.pop(), second);
    EXPECT_EQ(pool.pop(), first);
    EXPECT_EQ(factory.made, 2);
}

TEST(ObjectPool, PushingTwiceMakesAnObjectAvailableTwice) {
    Factory factory;
    ObjectPool<int> pool(1, factory.Fn());
    const int obj = pool.pop();
    pool.push(obj);
    pool.push(obj);
    // The pool does not look for duplicates, so the same object goes to two callers and nothing
    // new is made.
    EXPECT_EQ(pool.pop(), obj);
    EXPECT_EQ(pool.pop(), obj);
    EXPECT_EQ(factory.made, 1);
}

TEST(ObjectPool, ClearForgetsIdleObjectsAndTheNextPopMakesABatch) {
    Factory factory;
    ObjectPool<int> pool(3, factory.Fn());
    pool.clear();
    EXPECT_EQ(pool.IdleCount(), 0);
    pool.pop();
    // The three forgotten objects still count as made: 3 + 3 = 6.
    EXPECT_EQ(factory.made, 6);
}

TEST(ObjectPool, BatchOfZeroStillHandsOutObjects) {
    Factory factory;
    ObjectPool<int> pool(0, factory.Fn());
    EXPECT_EQ(pool.pop(), 1);
    EXPECT_EQ(pool.pop(), 2);
}

TEST(ObjectPool, HoldsMoveOnlyObjects) {
    ObjectPool<std::unique_ptr<int>> pool(2, [] { return std::make_unique<int>(7); });
    std::unique_ptr<int> obj = pool.pop();
    ASSERT_TRUE(obj);
    pool.push(std::move(obj));
    // Two were made, one went out and the same one was moved back in.
    EXPECT_EQ(pool.IdleCount(), 2);
}

}  // namespace
}  // namespace wm
