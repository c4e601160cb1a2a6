#pragma once

#include <cstdint>

namespace game {

// The animator parameters shared by characters and props, each addressed by
// the hash of its name. The hashes are computed once, on first use, and
// shared by every unit.
class AnimationParameters {
public:
    static int32_t WalkSpeed();      // float: the walk cycle's speed factor
    static int32_t AnimatorState();  // integer: an eAnimState value
    static int32_t HasCargo();       // bool
    static int32_t HasSign();        // bool
    static int32_t HasSpeaker();     // bool
    static int32_t HatckOpened();    // bool: the production hatch
    static int32_t StartWork();      // trigger: the production facilities
};

}  // namespace game
