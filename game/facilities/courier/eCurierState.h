#pragma once

#include <cstdint>

namespace game {

// Where the courier is on its trip; the tutorial follows it. at_doors is
// never entered.
enum class eCurierState : int32_t {
    despawned = 0,
    lift = 1,
    corridor = 2,
    at_doors = 3,
    apartment = 4,
    table = 5,
    return_to_corridor = 6,
    return_to_lift = 7,
};

}  // namespace game
