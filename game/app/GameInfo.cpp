/*
 * Supplies the version text logged whenever a world starts.
 */
#include "game/app/GameInfo.h"

namespace game {

const char* GameVersion() {
    return "0.1.0";
}

}  // namespace game
