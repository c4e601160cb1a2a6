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

// The sign over a locked facility with the player level it needs. While the
// facility is locked the sign stands and its trigger is on; stepping onto it
// bounces the HUD's level panel. Reaching the level shrinks it away (0.25 s)
// and switches the trigger off; falling below again brings it back.
class UIFacilityUnlockButton : public AActivationZone {
public:
    static constexpr float SCALE_TIME = 0.25f;

    // True while the sign is up (the facility still locked).
    bool IsShown() const { return _hidden; }

    void OnEntered(Unit& unit) override;
    void OnExited(Unit& unit) override;

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int32_t UnlockLevel() const;
    void FastCheck();
    void LevelCheck(int32_t level);
    void SetTrigger(bool enabled);

    std::shared_ptr<MapsModel> _mapsModel;
    std::shared_ptr<ProgressionModel> _progressionModel;
    std::shared_ptr<PlayerEnterenNewMapButtonSignal> _newMapButtonSignal;
    eFacility _facilityType = eFacility::Undefined;
    engine::Ref<engine::UILabel> _requiredLevel;
    engine::Ref<engine::Collider> _triggerZone;

    std::shared_ptr<Facility> _facility;
    // Named as the game has it: true while the sign is shown.
    bool _hidden = false;
    bool _subscribed = false;
};

}  // namespace game
