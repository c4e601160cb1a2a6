/*
 * Plays the eating scene: the unit takes its seat and a fork, a plate drops onto the table, one
 * processing cycle runs, and then fork, seat and plate are given up in turn. The plate is shown
 * and hidden by its scale alone, so SetUp and SceneCut bring it to zero while BringPlate and
 * TakePlate tween it. The walking in and out comes from the base class's ApproachSeat and WalkOff.
 */
#include "game/facilities/interaction/KitchedInteractionZone.h"

#include "game/units/UnitObjects.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void KitchedInteractionZone::DescribeFields(engine::FieldSet& f) {
    FacilityProcessingZone::DescribeFields(f);
    f.Field("StartPoint", &KitchedInteractionZone::_wcStartPoint)
        .Field("SitPoint", &KitchedInteractionZone::_wcSitPoint)
        .Field("FinishPoint", &KitchedInteractionZone::_wcFinishPoint)
        .Field("Plate", &KitchedInteractionZone::_plate);
}

void KitchedInteractionZone::SetUp() {
    FacilityInteractionZone::SetUp();
    if (engine::Object* plate = _plate.Get()) plate->transform().SetLocalScale(glm::vec3(0.0f));
}

engine::Routine KitchedInteractionZone::InteractionLogic(UnitModules unit) {
    return Scene(this, unit);
}

void KitchedInteractionZone::BringPlate() {
    engine::Object* plate = _plate.Get();
    if (!plate) return;
    engine::Transform& t = plate->transform();
    // A shrink from TakePlate may still be running and would work against the growth started
    // below.
    engine::Tweens::Kill(t);
    // Drops from above the table, turning half a turn as it lands.
    t.SetLocalPosition(glm::vec3(0.0f, 3.0f, 0.0f));
    t.SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
    // The three tweens run side by side and are not awaited, so the call returns with the plate
    // still in the air.
    engine::Tweens::LocalMoveY(t, 0.0f, 0.5f);
    engine::Tweens::Scale(t, 1.0f, 0.5f);
    engine::Tweens::LocalRotateEuler(t, glm::vec3(0.0f), 0.5f);
}

void KitchedInteractionZone::TakePlate() {
    if (engine::Object* plate = _plate.Get())
        engine::Tweens::Scale(plate->transform(), 0.0f, 0.35f);
}

void KitchedInteractionZone::SceneCut() {
    engine::Object* plate = _plate.Get();
    if (!plate) return;
    // Killed first, or a scale tween still under way would overwrite the zero set next.
    engine::Tweens::Kill(plate->transform());
    plate->transform().SetLocalScale(glm::vec3(0.0f));
}

engine::Routine KitchedInteractionZone::Scene(KitchedInteractionZone* self, UnitModules unit) {
    const glm::vec3 here = self->transform().position();
    const glm::vec3 start = PointOf(self->_wcStartPoint, here);
    const glm::vec3 sit = PointOf(self->_wcSitPoint, here);
    const glm::vec3 finish = PointOf(self->_wcFinishPoint, here);

    co_await ApproachSeat(unit, start, self->_wcSitPoint);

    if (UnitObjects* objects = unit.Objects.Get()) objects->OMSetFork(true);
    SetState(unit, eAnimState::Eating);
    // Passes false so that the short move onto the seat does not ask for an animation state over
    // Eating.
    WalkTo(unit, sit, false);
    self->BringPlate();
    // The plate needs 0.5 s to land, so the cycle begins with about 0.3 s of its drop left.
    co_await engine::Seconds{0.2};

    co_await self->Processing();

    if (UnitObjects* objects = unit.Objects.Get()) objects->OMSetFork(false);
    SetState(unit, eAnimState::Idle);
    // Back to the start point first, and only from there on to the finish.
    WalkTo(unit, start, false);
    self->TakePlate();
    co_await engine::NextFrame{};
    co_await WaitUntilStill(unit);

    co_await WalkOff(unit, finish);
}

}  // namespace game
