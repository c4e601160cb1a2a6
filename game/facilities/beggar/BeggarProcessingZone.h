#pragma once

#include "game/facilities/FacilityProcessingZone.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

class ProcessingZoneAnimations;

// The begging spot of the street: while it processes, the unit standing in it
// holds up its sign and the spot's effects play. Money effects start at the
// money spawner (the zone itself when none is set).
//
// File fields, besides FacilityProcessingZone's: "MoneySpawner" ("#id"),
// "Effects" ("#id" of the ProcessingZoneAnimations).
class BeggarProcessingZone : public FacilityProcessingZone {
public:
    // The unit holding the sign; empty while nobody begs.
    Unit* ActiveUnit() const { return _activeUnit.Get(); }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    engine::Transform& ProcessingOrigin() override;
    void OnProcessingStarted() override;
    void OnProcessingEnded() override;

private:
    static void ShowSign(Unit& unit, bool on);

    engine::Ref<engine::Object> _moneySpawner;
    engine::Ref<ProcessingZoneAnimations> _effects;
    engine::Ref<Unit> _activeUnit;
};

}  // namespace game
