#pragma once

#include "game/core/CoreFwd.h"
#include "game/core/Enums.h"
#include "game/facilities/AActivationZone.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>

namespace game {

class DynamicWall;

// The sign at a locked part of the map, opened by the player level at which
// a facility there unlocks. While locked a collider closes the passage and
// the sign stands; in the frame the level is reached the blocker opens, the
// passage's wall starts making way and the sign is gone. The blocker and the
// wall must sit outside the sign's object, which is switched off.
class UIFacilityNewZoneButton : public AActivationZone {
public:
    bool IsLocked() const;
    int32_t RequiredUnlockLevel() const { return _requiredUnlockLevel; }

    void OnEntered(Unit& unit) override;
    void OnExited(Unit& unit) override;

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelUpdate(int32_t level);

    std::shared_ptr<PlayerEnterenNewMapButtonSignal> _newMapButtonSignal;
    std::shared_ptr<ProgressionModel> _progressionModel;
    std::shared_ptr<MapsModel> _mapsModel;
    eFacility _bindToFacility = eFacility::Undefined;
    engine::Ref<engine::UILabel> _requiredLevel;
    engine::Ref<engine::Collider> _blocker;
    engine::Ref<DynamicWall> _wall;
    int32_t _requiredUnlockLevel = 0;
    bool _subscribed = false;
};

}  // namespace game
