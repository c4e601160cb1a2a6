/*
 * Checks a queue whose capacity is the number of world positions added to it: the occupier at
 * index n stands at spot n. The fixture adds three spots, and the tests enqueue pointers to
 * occupiers that live in the fixture and are compared by address. Lookups report success by their
 * return value and write the answer through an argument, so several tests preset that argument to
 * see what a failed lookup leaves there.
 */
#include "game/core/GenericQueue.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace game {
namespace {

struct Occupier {
    int Id = 0;
};

class GenericQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        queue.InitQueue();
        // Spot i lies at (i, 0.5, 10 + i), so a position gives its index away: spot 1 is (1, 0.5,
        // 11).
        for (int i = 0; i < 3; ++i) queue.AddSpot(glm::vec3(i, 0.5f, 10 + i));
    }
    GenericQueue<const Occupier*> queue;
    Occupier first{1}, second{2}, third{3}, fourth{4};
};

TEST(GenericQueueFreshTest, BeforeInitIsEmptyAndHoldsNoOne) {
    GenericQueue<const Occupier*> queue;
    Occupier someone;
    EXPECT_EQ(queue.QueueTotalCapacity(), 0);
    EXPECT_EQ(queue.QueueOccupiedCount(), 0);
    EXPECT_TRUE(queue.IsQueueEmpty());
    EXPECT_FALSE(queue.IsInQueue(&someone));
    EXPECT_FALSE(queue.Enqueue(&someone));
}

TEST_F(GenericQueueTest, EnqueueOnAFullQueueRefusesAndChangesNothing) {
    ASSERT_TRUE(queue.Enqueue(&first));
    ASSERT_TRUE(queue.Enqueue(&second));
    ASSERT_TRUE(queue.Enqueue(&third));
    EXPECT_TRUE(queue.IsQueueFull());
    EXPECT_FALSE(queue.Enqueue(&fourth));
    EXPECT_EQ(queue.QueueOccupiedCount(), 3);
    EXPECT_EQ(queue.QueueLeftCapacity(), 0);
    EXPECT_FALSE(queue.IsInQueue(&fourth));
    // Starts away from zero, so the zero vector checked below proves that a failed lookup
    // overwrites the argument.
    glm::vec3 spot(7.0f);
    EXPECT_FALSE(queue.TryGetLastFreePosition(spot));
    EXPECT_EQ(spot, glm::vec3(0.0f));
}

TEST_F(GenericQueueTest, DequeueTakesTheFrontAndNothingWhenEmpty) {
    queue.Enqueue(&first);
    queue.Enqueue(&second);
    EXPECT_EQ(queue.Dequeue(), &first);
    EXPECT_EQ(queue.Dequeue(), &second);
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_TRUE(queue.IsQueueEmpty());
}

TEST_F(GenericQueueTest, DequeueingTheSecondOfThreeMovesTheThirdToSpotOne) {
    queue.Enqueue(&first);
    queue.Enqueue(&second);
    queue.Enqueue(&third);
    // Removal from the middle closes the gap: the third drops from index 2 to 1 and now has (1,
    // 0.5, 11), which leaves index 2 as the free spot.
    queue.Dequeue(&second);
    glm::vec3 spot;
    ASSERT_TRUE(queue.TryGetSpotFor(&third, spot));
    EXPECT_EQ(spot, glm::vec3(1, 0.5f, 11));
    EXPECT_FALSE(queue.TryGetSpotFor(&second, spot));
    EXPECT_EQ(spot, glm::vec3(0.0f));
    ASSERT_TRUE(queue.TryGetLastFreePosition(spot));
    EXPECT_EQ(spot, glm::vec3(2, 0.5f, 12));
}

TEST_F(GenericQueueTest, IndexedLookupsAnswerOnlyInsideTheLists) {
    queue.Enqueue(&first);
    struct Case {
        int Index;
        bool Spot;
        bool Occupier;
    };
    // One occupier on three spots: index 0 has both, 1 and 2 have a spot with nobody on it, and -1
    // and 3 fall just outside the spots.
    for (Case c : {Case{-1, false, false}, Case{0, true, true}, Case{1, true, false},
                   Case{2, true, false}, Case{3, false, false}}) {
        glm::vec3 spot(9.0f);
        EXPECT_EQ(queue.TryGetSpotAt(c.Index, spot), c.Spot) << c.Index;
        EXPECT_EQ(spot, c.Spot ? glm::vec3(c.Index, 0.5f, 10 + c.Index) : glm::vec3(0.0f))
            << c.Index;
        const Occupier* who = &fourth;
        EXPECT_EQ(queue.TryGetOccupierAt(c.Index, who), c.Occupier) << c.Index;
        EXPECT_EQ(who, c.Occupier ? &first : nullptr) << c.Index;
    }
}

TEST_F(GenericQueueTest, ARandomOffsetScattersInTheGroundPlaneWithinItsRadius) {
    engine::Random::Seed(5);
    for (int i = 0; i < 50; ++i) {
        glm::vec3 spot;
        ASSERT_TRUE(queue.TryGetSpotAt(1, spot, 0.3f));
        EXPECT_EQ(spot.y, 0.5f);
        // The offset is measured from spot 1 at x 1, z 11; the small margin allows for float
        // rounding at the rim.
        EXPECT_LE(glm::length(glm::vec2(spot.x - 1, spot.z - 11)), 0.3f + 1e-5f);
    }
}

TEST_F(GenericQueueTest, ClearEmptiesSpotsAndOccupiers) {
    queue.Enqueue(&first);
    queue.Clear();
    EXPECT_EQ(queue.QueueTotalCapacity(), 0);
    EXPECT_FALSE(queue.IsInQueue(&first));
    EXPECT_FALSE(queue.Enqueue(&first));
}

}  // namespace
}  // namespace game
