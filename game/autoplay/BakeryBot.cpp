#include "game/autoplay/BakeryBot.h"

#include "game/facilities/bakery/BakeryProcessingZone.h"

#include <cmath>

namespace game {

namespace {

enum class Room { Hall, Bakery, Living, Other };

// The rooms of the flats the bakery and the courier use, by the walls that
// bound them: the hall runs down the middle, the bakery corner lies west of
// it, the living room (with the lift) south of both.
Room RoomOf(const glm::vec3& p) {
    if (p.z > 8.0f) return Room::Living;
    if (p.x < -2.6f && p.z > -6.0f) return Room::Bakery;
    if (std::abs(p.x) <= 2.6f) return Room::Hall;
    return Room::Other;
}

// A doorway between two rooms: `near` on the side the player comes from,
// `far` on the other. Once lined up with the opening, head straight through.
glm::vec3 Through(const glm::vec3& p, const glm::vec3& near, const glm::vec3& far) {
    const glm::vec3 along = far - near;
    const glm::vec3 rel = p - near;
    const float length2 = along.x * along.x + along.z * along.z;
    const float t = (rel.x * along.x + rel.z * along.z) / length2;
    const float cross = std::abs(rel.x * along.z - rel.z * along.x) / std::sqrt(length2);
    return t > -0.15f && cross < 0.6f ? far : near;
}

}  // namespace

bool BakeryBot::WorthWorking(const FacilityZone& zone) {
    const auto* bakery = dynamic_cast<const BakeryProcessingZone*>(&zone);
    return !bakery || bakery->HasRoom();
}

glm::vec3 BakeryBot::Waypoint(eMap map, const glm::vec3& from, const glm::vec3& to) {
    if (map != eMap::Flats) return to;
    const Room a = RoomOf(from);
    const Room b = RoomOf(to);
    if (a == b || a == Room::Other || b == Room::Other) return to;
    const glm::vec3 hallDoor(-1.2f, 0.0f, -0.25f);
    const glm::vec3 bakeryDoor(-3.9f, 0.0f, -0.25f);
    const glm::vec3 hallSouth(0.0f, 0.0f, 6.5f);
    const glm::vec3 livingNorth(0.0f, 0.0f, 9.5f);
    const glm::vec3 bakerySouth(-4.6f, 0.0f, 6.4f);
    const glm::vec3 livingWest(-4.6f, 0.0f, 9.6f);
    switch (a) {
        case Room::Hall:
            return b == Room::Bakery ? Through(from, hallDoor, bakeryDoor)
                                     : Through(from, hallSouth, livingNorth);
        case Room::Bakery:
            return b == Room::Hall ? Through(from, bakeryDoor, hallDoor)
                                   : Through(from, bakerySouth, livingWest);
        case Room::Living:
            return b == Room::Hall ? Through(from, livingNorth, hallSouth)
                                   : Through(from, livingWest, bakerySouth);
        case Room::Other:
            break;
    }
    return to;
}

}  // namespace game
