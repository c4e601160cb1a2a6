/*
 * Copies four asset paths out of a JSON record, each from a member spelled like the field it
 * fills.
 */
#include "game/model/config/AssetsConfig.h"

#include "engine/data/JsonRead.h"

namespace game {

void AssetsConfig::Read(const engine::JsonRead& at) {
    at.Get("UIWorldNotification", UIWorldNotification);
    at.Get("UIParamEmoji", UIParamEmoji);
    at.Get("Tutorial_MoveAroundView", Tutorial_MoveAroundView);
    at.Get("Tutorial_FootstepsObject", Tutorial_FootstepsObject);
}

}  // namespace game
