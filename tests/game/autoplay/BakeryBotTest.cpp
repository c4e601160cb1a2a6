/*
 * Checks the next point the bot walks to for a given map, position and target. On the Flats map a
 * route between rooms is led through a doorway first; within one room, or on another map, the
 * answer is the target itself.
 */
#include "game/autoplay/BakeryBot.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

struct RouteCase {
    const char* name;
    eMap map;
    glm::vec3 from;
    glm::vec3 to;
    glm::vec3 next;
};

class BakeryBotRouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(BakeryBotRouteTest, GoesThroughTheDoorwayBetweenRooms) {
    const RouteCase c = GetParam();
    const glm::vec3 next = BakeryBot::Waypoint(c.map, c.from, c.to);
    // Only the ground plane is compared; the height is left unchecked.
    EXPECT_NEAR(next.x, c.next.x, 1e-4f);
    EXPECT_NEAR(next.z, c.next.z, 1e-4f);
}

const glm::vec3 kOven(-10.8f, 0, -1.6f);
const glm::vec3 kLiftPad(8.15f, 0, 16.2f);

// The first two rows follow one route: from z = -16 the bot heads for x = -1.2 before the door,
// and once lined up there it is sent on to x = -3.9.
INSTANTIATE_TEST_SUITE_P(
    Flats, BakeryBotRouteTest,
    ::testing::Values(
        RouteCase{"FromTheSpawnToTheHallDoor", eMap::Flats, {0, 0, -16}, kOven, {-1.2f, 0, -0.25f}},
        RouteCase{"LinedUpInTheDoorwayGoesThrough",
                  eMap::Flats,
                  {-1.0f, 0, -0.3f},
                  kOven,
                  {-3.9f, 0, -0.25f}},
        RouteCase{"InsideTheBakeryStraightThere", eMap::Flats, {-5, 0, 2}, kOven, kOven},
        RouteCase{"BakeryToTheLiftThroughTheFlatDoor",
                  eMap::Flats,
                  {-9, 0, 0},
                  kLiftPad,
                  {-4.6f, 0, 6.4f}},
        RouteCase{
            "LivingRoomBackToTheBakery", eMap::Flats, {-4.5f, 0, 9.8f}, kOven, {-4.6f, 0, 6.4f}},
        RouteCase{"HallToTheLivingRoom", eMap::Flats, {0, 0, -10}, kLiftPad, {0, 0, 6.5f}},
        RouteCase{"OtherMapsStraightThere", eMap::Beggar, {0, 0, -16}, kOven, kOven}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
