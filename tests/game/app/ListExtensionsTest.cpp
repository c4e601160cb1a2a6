/*
 * Checks the list helpers for taking items from the ends, picking at random and shuffling. Random
 * results depend on the engine's global generator, so the tests that use it on filled lists seed
 * it first.
 */
#include "game/core/ListExtensions.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace game {
namespace {

using L = ListExtensions;

TEST(ListExtensionsTest, EmptyListsGiveNothing) {
    // Pointers as items make the empty answer visible as null; the index helper answers -1
    // instead.
    std::vector<const int*> empty;
    EXPECT_EQ(L::exFirst(empty), nullptr);
    EXPECT_EQ(L::exLast(empty), nullptr);
    EXPECT_EQ(L::exFirstAndRemove(empty), nullptr);
    EXPECT_EQ(L::exLastAndRemove(empty), nullptr);
    EXPECT_EQ(L::exRandomItem(empty), nullptr);
    EXPECT_EQ(L::exRandomItemAndRemove(empty), nullptr);
    EXPECT_EQ(L::exRandomIndex(empty), -1);
    L::exShuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(ListExtensionsTest, TakingFromTheEndsRemovesWhatItReturns) {
    std::vector<int> list{1, 2, 3, 4};
    EXPECT_EQ(L::exFirst(list), 1);
    EXPECT_EQ(L::exLast(list), 4);
    EXPECT_EQ(L::exFirstAndRemove(list), 1);
    EXPECT_EQ(L::exLastAndRemove(list), 4);
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
}

TEST(ListExtensionsTest, RandomPicksReachEveryItemAndRemoveThePickedOne) {
    engine::Random::Seed(11);
    std::vector<int> list{10, 20, 30};
    std::vector<int> seen(3, 0);
    // Values 10, 20 and 30 map to slots 0, 1 and 2. An even spread gives about 100 each, so 50 is
    // a loose lower bound.
    for (int i = 0; i < 300; ++i) ++seen[static_cast<size_t>(L::exRandomItem(list) / 10 - 1)];
    for (int count : seen) EXPECT_GT(count, 50);

    const int taken = L::exRandomItemAndRemove(list);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(std::count(list.begin(), list.end(), taken), 0);
}

TEST(ListExtensionsTest, ShuffleIsAPermutationFixedByTheSeed) {
    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> a = original, b = original;
    engine::Random::Seed(3);
    L::exShuffle(a);
    // Seeding again restarts the sequence, which makes the second shuffle repeat the first.
    engine::Random::Seed(3);
    L::exShuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, original);
    // Sorting brings back 1 to 8 only if no item was lost or doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, original);
}

}  // namespace
}  // namespace game
