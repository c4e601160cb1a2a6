#pragma once

#include "game/core/BaseObjectView.h"
#include "game/core/Enums.h"
#include "game/ui/SceneFwd.h"
#include "game/units/UnitModules.h"

namespace game {

// The mind of a unit: the player's steering or an NPC's order executor. Its
// Unit starts it the frame after the unit is enabled (StartController, with
// the unit's parts) and stops it when the unit is disabled; zone reports
// reach it through the Unit. The base does nothing but keep the parts.
class AUnitBrain : public BaseObjectView {
public:
    virtual bool IsInInteraction() const { return false; }
    virtual void StartController(const UnitModules& unit) { _unit = unit; }
    virtual void StopController() {}
    // A zone reports that the unit entered (isInside) or left it.
    virtual void ToggleFacilityZone(FacilityZone* zone, eFacility facility, eFacilityZone zoneType,
                                    bool isInside) {
        (void)zone, (void)facility, (void)zoneType, (void)isInside;
    }
    // An upgrade zone reports that paying started (isProgress) or stopped.
    virtual void ToggleFacilityUpgradeProgressZone(FacilityZone* zone, bool isProgress) {
        (void)zone, (void)isProgress;
    }
    // An interaction zone asks the unit to go through its scene.
    virtual void OnFacilityInteraction(IInteractionZone* zone) { (void)zone; }

    const UnitModules& Modules() const { return _unit; }

protected:
    UnitModules _unit;
};

}  // namespace game
