#pragma once

#include "game/facilities/interaction/FacilityInteractionZone.h"

#include "engine/core/Ref.h"

namespace game {

// The kitchen: the player walks to the seat, a plate drops onto the table,
// the player eats for one processing cycle, then walks off. The plate stays
// shrunk to nothing between meals.
//
// File fields, besides FacilityProcessingZone's: "StartPoint" (in front of the
// seat, where the scene starts and ends), "SitPoint" (the seat; its forward is
// the way the player faces while eating), "FinishPoint" (where the player walks
// off to), "Plate" (the plate brought onto the table); "#id" each.
class KitchedInteractionZone : public FacilityInteractionZone {
public:
    engine::Object* Plate() const { return _plate.Get(); }
    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    engine::Routine InteractionLogic(UnitModules unit) override;
    void SceneCut() override;

private:
    static engine::Routine Scene(KitchedInteractionZone* self, UnitModules unit);
    void BringPlate();
    void TakePlate();

    engine::Ref<engine::Object> _wcStartPoint;
    engine::Ref<engine::Object> _wcSitPoint;
    engine::Ref<engine::Object> _wcFinishPoint;
    engine::Ref<engine::Object> _plate;
};

}  // namespace game
