/*
 * Links the desk's screen to the processing cycle: the screen goes dark at set-up, lights when
 * processing starts and goes dark again when it ends. Each override runs the base class's step
 * first and then adds its own, and an unset screen or chair is passed over.
 */
#include "game/facilities/it/ITProcessingZone.h"

#include "game/facilities/it/ITScreenVisual.h"

#include "engine/core/Object.h"

namespace game {

void ITProcessingZone::DescribeFields(engine::FieldSet& f) {
    FacilityProcessingZone::DescribeFields(f);
    f.Field("Visuals", &ITProcessingZone::_visuals)
        .Field("MoneySpawner", &ITProcessingZone::_moneySpawner)
        .Field("ManagerChair", &ITProcessingZone::_managerChair)
        .Field("ManagerSitPoint", &ITProcessingZone::_managerSitPoint)
        .Field("ManagerTemplate", &ITProcessingZone::_managerTemplate)
        .Field("ProcessingSquare", &ITProcessingZone::_processingSquare);
}

void ITProcessingZone::SetUp() {
    FacilityProcessingZone::SetUp();
    if (ITScreenVisual* visuals = _visuals.Get()) visuals->SetActivity(false);
    // The chair comes in with the manager.
    if (engine::Object* chair = _managerChair.Get()) chair->SetActive(false);
}

// Moves the origin of processing to the money spawner; without a live spawner the base class's
// origin is used, so the returned reference has an object behind it either way.
engine::Transform& ITProcessingZone::ProcessingOrigin() {
    if (engine::Object* spawner = _moneySpawner.Get()) return spawner->transform();
    return FacilityProcessingZone::ProcessingOrigin();
}

void ITProcessingZone::OnProcessingStarted() {
    FacilityProcessingZone::OnProcessingStarted();
    if (ITScreenVisual* visuals = _visuals.Get()) visuals->SetActivity(true);
}

void ITProcessingZone::OnProcessingEnded() {
    FacilityProcessingZone::OnProcessingEnded();
    if (ITScreenVisual* visuals = _visuals.Get()) visuals->SetActivity(false);
}

}  // namespace game
