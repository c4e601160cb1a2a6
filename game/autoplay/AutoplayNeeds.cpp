/*
 * Chooses which facility should refill one of the player's needs, so the bot's plan can put that
 * ahead of earning. The choice carries over from call to call: a need is taken up below LOW and
 * stays chosen until it is nearly full. The parameters model is fetched from the injector on first
 * use and then kept.
 */
#include "game/autoplay/AutoplayNeeds.h"

#include "game/facilities/FacilityZone.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/ProgressionModel.h"
#include "game/units/Unit.h"

#include "engine/inject/Injector.h"

namespace game {

bool AutoplayNeeds::Bind() {
    if (!_needs) _needs = engine::Injector::Global().Get<PlayerParametersModel>();
    return _needs != nullptr;
}

bool AutoplayNeeds::IsBusy(const Unit* player) {
    return player && player->IsInInteraction();
}

std::optional<eFacility> AutoplayNeeds::Pick(const std::vector<engine::Ref<FacilityZone>>& zones,
                                             const MapsModel& maps,
                                             const ProgressionModel& progression) {
    if (!Bind()) return std::nullopt;
    // Which need each open facility in sight refills.
    auto refillAt = [&](ePlayerParam need) -> std::optional<eFacility> {
        for (const auto& ref : zones) {
            const FacilityZone* zone = ref.Get();
            if (!zone || zone->AreaType() != eFacilityZone::Processing) continue;
            auto facility = maps.GetFacility(zone->FacilityZoneType());
            if (!facility || facility->Info().RewardType != eFacilityReward::PlayerParam ||
                facility->Info().RewardParam != need ||
                facility->UnlockLevel() > progression.CurrentLevel())
                continue;
            return facility->Type();
        }
        return std::nullopt;
    };
    // Two thresholds keep the bot from leaving halfway: hunger at 0.35 is picked, still returned
    // at 0.6 and let go at 0.99. A need that turned inactive or has no facility left is dropped
    // here too, and a new choice follows in the same call.
    if (_refilling != ePlayerParam::Undefined) {
        if (_needs->IsPlayerParamActive(_refilling) &&
            _needs->GetPlayerParamValue(_refilling) < 0.99f) {
            if (auto at = refillAt(_refilling)) return at;
        }
        _refilling = ePlayerParam::Undefined;
    }
    ePlayerParam lowest = ePlayerParam::Undefined;
    float lowestValue = LOW;
    for (ePlayerParam need : {ePlayerParam::Happiness, ePlayerParam::Hunger}) {
        if (!_needs->IsPlayerParamActive(need) || !refillAt(need)) continue;
        const float value = _needs->GetPlayerParamValue(need);
        // Strictly less, so a need at exactly LOW is left alone and a tie goes to happiness, which
        // is tried first.
        if (value < lowestValue) {
            lowestValue = value;
            lowest = need;
        }
    }
    if (lowest == ePlayerParam::Undefined) return std::nullopt;
    _refilling = lowest;
    return refillAt(lowest);
}

}  // namespace game
