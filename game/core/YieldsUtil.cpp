#include "game/core/YieldsUtil.h"

#include <map>

namespace game {

const engine::Seconds& YieldsUtil::Wait(float seconds) {
    // Nodes of a map never move, so handed-out references stay valid.
    static std::map<float, engine::Seconds> waits;
    auto it = waits.find(seconds);
    if (it == waits.end()) it = waits.emplace(seconds, engine::Seconds(seconds)).first;
    return it->second;
}

}  // namespace game
