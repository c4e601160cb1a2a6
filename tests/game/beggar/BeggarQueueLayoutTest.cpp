/*
 * Checks the plain arithmetic behind the beggar's queue: the places along the line, the side of
 * the road, the starting points of walkers, the rounding of delays and the test for heading at the
 * head. Values go in and come out, so no world is needed.
 */
#include "game/facilities/beggar/BeggarQueueLayout.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using game::BeggarQueueLayout;

namespace {

struct PlacesCase {
    float length;
    float spacing;
    size_t places;
};

// Place k exists while k x spacing is less than the length, up to 64 places.
TEST(BeggarQueueLayoutTest, LineHasAPlaceForEveryStepShortOfTheFarEnd) {
    const PlacesCase cases[] = {
        {5.0f, 0.75f, 7},    // 6 x 0.75 = 4.5 < 5
        {4.5f, 0.75f, 6},    // 6 x 0.75 = 4.5 is not short of 4.5
        {0.5f, 0.75f, 1},    // only the head
        {0.0f, 0.75f, 0},    // a line of zero length
        {100.0f, 0.5f, 64},  // capped
        {5.0f, 0.0f, 0},     // no spacing, no line
    };
    for (const PlacesCase& c : cases) {
        auto places = BeggarQueueLayout::LinePlaces({1, 0, 2}, {1, 0, 2 + c.length}, c.spacing);
        EXPECT_EQ(places.size(), c.places) << "length " << c.length << " spacing " << c.spacing;
    }
}

// The far end is 5 away in direction (-0.6, 0, 0.8), so k runs from 0 to 4 and the last place is
// (-2.4, 0, 3.2), one step short of the end.
TEST(BeggarQueueLayoutTest, PlacesRunFromTheHeadTowardsTheFarEnd) {
    auto places = BeggarQueueLayout::LinePlaces({0, 0, 0}, {-3, 0, 4}, 1.0f);
    ASSERT_EQ(places.size(), 5u);
    for (size_t k = 0; k < places.size(); ++k) {
        const glm::vec3 expected = glm::vec3(-0.6f, 0, 0.8f) * static_cast<float>(k);
        EXPECT_LT(glm::distance(places[k], expected), 1e-5f) << "place " << k;
    }
}

// Heading for +z, right is -x, and the offset is 1.5 x 2.0 / 2 = 1.5. Equal ends have no heading
// and must give a zero vector.
TEST(BeggarQueueLayoutTest, WalkersKeepToTheRightOfTheirHeading) {
    const glm::vec3 a{0, 0, -10};
    const glm::vec3 b{0, 0, 10};
    const glm::vec3 north = BeggarQueueLayout::RoadSideOffset(a, b, 1.5f, 2.0f);
    const glm::vec3 south = BeggarQueueLayout::RoadSideOffset(b, a, 1.5f, 2.0f);
    EXPECT_LT(glm::distance(north, glm::vec3(-1.5f, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(south, glm::vec3(1.5f, 0, 0)), 1e-5f);
    EXPECT_EQ(BeggarQueueLayout::RoadSideOffset(a, a, 1.0f, 1.0f), glm::vec3(0.0f));
}

// The values follow (index + 1) / count x part + shift, held to 0..1: index 3 of 4 gives 1 x 0.5 +
// 0.1 = 0.6, while 0.95 + 0.5 is cut to 1.
TEST(BeggarQueueLayoutTest, InitialWalkersSpreadOverTheClampedPartOfTheRoad) {
    EXPECT_FLOAT_EQ(BeggarQueueLayout::InitialWalkerFraction(0, 4, 0.5f, 0.0f), 0.125f);
    EXPECT_FLOAT_EQ(BeggarQueueLayout::InitialWalkerFraction(3, 4, 0.5f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(BeggarQueueLayout::InitialWalkerFraction(3, 4, 0.5f, 0.1f), 0.6f);
    EXPECT_FLOAT_EQ(BeggarQueueLayout::InitialWalkerFraction(0, 1, 0.95f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(BeggarQueueLayout::InitialWalkerFraction(0, 10, 0.05f, -0.05f), 0.0f);
}

// 0.25 is 2.5 tenths and falls to the even 2, where rounding halves up would give 0.3.
TEST(BeggarQueueLayoutTest, RespawnDelayRoundsToOneDecimalHalvesToEven) {
    const std::pair<float, float> cases[] = {{0.1f, 0.1f},  {0.15f, 0.2f}, {0.25f, 0.2f},
                                             {0.34f, 0.3f}, {0.36f, 0.4f}, {0.7f, 0.7f}};
    for (auto [drawn, expected] : cases) {
        EXPECT_FLOAT_EQ(BeggarQueueLayout::RespawnDelay(drawn), expected) << "drawn " << drawn;
    }
}

// From (0, 0, 10) the head lies towards -z: 45 degrees off still counts, 90 degrees does not, and
// neither does a zero direction.
TEST(BeggarQueueLayoutTest, OnlyWalkersHeadingRoughlyAtTheHeadQualify) {
    const glm::vec3 head{0, 0, 0};
    const glm::vec3 from{0, 0, 10};
    EXPECT_TRUE(BeggarQueueLayout::IsHeadingTowards({0, 0, -1}, from, head));
    EXPECT_TRUE(
        BeggarQueueLayout::IsHeadingTowards(glm::normalize(glm::vec3(1, 0, -1)), from, head));
    EXPECT_FALSE(BeggarQueueLayout::IsHeadingTowards({1, 0, 0}, from, head));
    EXPECT_FALSE(BeggarQueueLayout::IsHeadingTowards({0, 0, 1}, from, head));
    EXPECT_FALSE(BeggarQueueLayout::IsHeadingTowards({0, 0, 0}, from, head));
}

}  // namespace
