#pragma once

#include "engine/core/Fwd.h"

#include <string>

namespace game {

// Templates the game instantiates, as asset paths.
class AssetsConfig {
public:
    std::string UIWorldNotification;       // world notification over units and facilities
    std::string UIParamEmoji;              // the player's mood icon
    std::string Tutorial_MoveAroundView;   // the movement hint
    std::string Tutorial_FootstepsObject;  // the footsteps trail

    void Read(const engine::JsonRead& at);
};

}  // namespace game
