#pragma once

#include "game/core/Enums.h"
#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <vector>

namespace game {

// The bot's care for the player's two needs, as a person watching the need
// gauges would: when one runs low (the lower first) and a facility on the map
// refills it, walk into that facility's zone, stand still and sit the scene
// out; once the need is full again, get back to work.
class AutoplayNeeds {
public:
    // Below this fill level a need is worth the walk.
    static constexpr float LOW = 0.4f;

    // The facility to refill at now, if any (unlocked, on this map, its zone in sight).
    std::optional<eFacility> Pick(const std::vector<engine::Ref<FacilityZone>>& zones,
                                  const MapsModel& maps, const ProgressionModel& progression);
    // The player is in a scene: hands off the stick until it ends.
    static bool IsBusy(const Unit* player);

private:
    bool Bind();

    std::shared_ptr<PlayerParametersModel> _needs;
    // A need being refilled is seen through to full, not dropped halfway.
    ePlayerParam _refilling = ePlayerParam::Undefined;
};

}  // namespace game
