/*
 * Counts down while the player's unit stands still in the zone, hands it the scene, and wraps the
 * subclass's InteractionLogic with the start and end of processing. CountdownRoutine ends with the
 * hand-over to the unit; Interact then supplies SceneRoutine, which marks the scene in
 * _sceneRunning and _sceneUnit. The flag alone says a scene was begun, while IsSceneRunning also
 * asks that its unit is still in the interaction. When the two disagree the scene was dropped, and
 * a running countdown cleans up after it. The scene helpers look up the unit's modules at each use
 * and skip whatever has gone.
 */
#include "game/facilities/interaction/FacilityInteractionZone.h"

#include "game/model/MapsModel.h"
#include "game/ui/windows/WindowsService.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimate.h"
#include "game/units/UnitMove.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {

bool FacilityInteractionZone::IsSceneRunning() const {
    // A scene whose unit left its interaction (dropped, or the unit gone) is over.
    const Unit* unit = _sceneUnit.Get();
    return _sceneRunning && unit && unit->IsInInteraction();
}

Unit* FacilityInteractionZone::PlayerCandidate() const {
    for (Unit* unit : UnitsInRange()) {
        if (unit->UnitType() == eUnit::Player) return unit;
    }
    return nullptr;
}

engine::Routine FacilityInteractionZone::FacilityTickRoutine() {
    return CountdownRoutine(this);
}

engine::Routine FacilityInteractionZone::CountdownRoutine(FacilityInteractionZone* self) {
    const float delay = self->_facilitiesConfig.FacilityInteractionDelay;
    self->_countdown = delay;
    engine::Ref<Unit> candidate;
    while (true) {
        if (self->PruneUnits()) self->OnUnitsCountChanged();
        // One of the two ways out, the other being the hand-over below. Both restore the full
        // delay and clear the tick handle before the routine ends.
        if (self->UnitsInRangeCount() == 0) {
            self->_countdown = delay;
            self->_facilityTickHandle.Reset();
            co_return;
        }
        // An open window freezes the count rather than restarting it: the time of these frames is
        // never subtracted.
        if (self->_windowsService && self->_windowsService->IsAnyWindowOpened()) {
            co_await engine::NextFrame{};
            continue;
        }
        // The scene was begun but its unit is gone or has left the interaction, so SceneRoutine
        // did not get to its closing steps. They are made up for here, with SceneCut for the props
        // and OnProcessingEnded to match the earlier OnProcessingStarted.
        if (self->_sceneRunning && !self->IsSceneRunning()) {
            self->_sceneRunning = false;
            self->_sceneUnit.Reset();
            self->SceneCut();
            self->OnProcessingEnded();
        }
        if (self->_sceneRunning) {
            // Entries reported mid-scene (the player's colliders switching) start nothing.
            candidate.Reset();
            self->_countdown = delay;
            co_await engine::NextFrame{};
            continue;
        }
        if (!candidate) {
            if (Unit* player = self->PlayerCandidate()) candidate = engine::Ref<Unit>::From(player);
        }
        Unit* unit = candidate.Get();
        const std::vector<Unit*> inside = self->UnitsInRange();
        // The candidate is kept from frame to frame, so it is checked against the current list.
        // Once it has left, the delay starts over and a player is looked for again in the next
        // frame.
        if (!unit || std::find(inside.begin(), inside.end(), unit) == inside.end()) {
            candidate.Reset();
            self->_countdown = delay;
        } else if (unit->IsMoving()) {
            // Any movement restores the whole delay: the player has to stand still for it in one
            // stretch.
            self->_countdown = delay;
        } else {
            // With a delay of 1 s and frames of 0.02 s this takes about 50 still frames.
            self->_countdown -= engine::Time::unscaledDeltaTime();
            if (self->_countdown <= 0) {
                // Everything is put back before the call, since the unit may begin the scene from
                // inside it.
                self->_countdown = delay;
                self->_facilityTickHandle.Reset();
                unit->OnFacilityInteraction(self);
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine FacilityInteractionZone::Interact(UnitModules unit) {
    return SceneRoutine(this, unit);
}

engine::Routine FacilityInteractionZone::SceneRoutine(FacilityInteractionZone* self,
                                                      UnitModules unit) {
    // A second request during a live scene ends at once and leaves the first one's state alone.
    if (self->IsSceneRunning()) co_return;
    self->_sceneUnit = unit.Self;
    self->_sceneRunning = true;
    self->OnProcessingStarted();
    co_await self->InteractionLogic(unit);
    self->OnProcessingEnded();
    self->_sceneRunning = false;
    self->_sceneUnit.Reset();
    // The unit is taken off the list without a report: it still ignores zone
    // reports at this moment. The border follows the count.
    Unit* done = unit.Self.Get();
    // If the unit has gone, done is null and only the dead entries are removed.
    std::erase_if(self->_unitsInRange,
                  [done](const engine::Ref<Unit>& u) { return !u.IsAlive() || u.Get() == done; });
    self->OnUnitsCountChanged();
}

engine::Routine FacilityInteractionZone::Processing() {
    return ProcessingRoutine(this);
}

engine::Routine FacilityInteractionZone::ProcessingRoutine(FacilityInteractionZone* self) {
    // Without a record there is no cycle to run: the scene goes on without one.
    if (!self->_mapsModel || !self->_facility) co_return;
    while (true) {
        // The result is kept across the frame wait, so ProcessingFinished runs one frame after the
        // completing tick, and no further tick is made that would run into another cycle.
        const bool finished = self->_mapsModel->TickFacilityProcessing(
            self->_facilityType, self->ProcessingOrigin().position());
        co_await engine::NextFrame{};
        if (finished) {
            self->ProcessingFinished();
            co_return;
        }
    }
}

void FacilityInteractionZone::BeginScene(const UnitModules& unit, const glm::vec3& start) {
    UnitMove* move = unit.Move.Get();
    if (!move) return;
    // The colliders stay off for the whole scene; EndScene is the counterpart that switches them
    // on again.
    move->MMSetCollidersState(false);
    move->MMSetMoveSpeedModifier(0.5f);
    move->MMLookSmoothTime(start, 0.25f);
    move->MMMoveToPosition(start, true);
}

void FacilityInteractionZone::EndScene(const UnitModules& unit) {
    if (UnitMove* move = unit.Move.Get()) move->MMSetCollidersState(true);
}

void FacilityInteractionZone::TurnTowards(const UnitModules& unit, const glm::vec3& point,
                                          float seconds) {
    if (UnitMove* move = unit.Move.Get()) move->MMLookSmoothTime(point, seconds);
}

void FacilityInteractionZone::FaceSeat(const UnitModules& unit, const engine::Transform& seat) {
    if (UnitMove* move = unit.Move.Get())
        move->MMLookSmoothTime(move->obj_position() + seat.forward(), 0.3f);
}

void FacilityInteractionZone::WalkTo(const UnitModules& unit, const glm::vec3& point,
                                     bool setAnimState) {
    if (UnitMove* move = unit.Move.Get()) move->MMMoveToPosition(point, setAnimState);
}

void FacilityInteractionZone::SetState(const UnitModules& unit, eAnimState state) {
    if (UnitAnimate* animate = unit.Animate.Get()) animate->AMSetState(state);
}

// Takes the modules by value because the routine outlives the call. It tests before its first wait
// and ends at once for a unit not yet moving, so callers let a frame pass after ordering a walk.
engine::Routine FacilityInteractionZone::WaitUntilStill(UnitModules unit) {
    while (true) {
        UnitMove* move = unit.Move.Get();
        if (!move || !move->IsMoving()) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine FacilityInteractionZone::ApproachSeat(UnitModules unit, glm::vec3 start,
                                                      engine::Ref<engine::Object> seat) {
    BeginScene(unit, start);
    // Gives the walk time to get going, so that the unit is not taken for still before it has set
    // off.
    co_await engine::Seconds{0.2};
    co_await engine::NextFrame{};
    co_await WaitUntilStill(unit);
    if (engine::Object* seatObject = seat.Get()) FaceSeat(unit, seatObject->transform());
    co_await engine::Seconds{0.3};
}

engine::Routine FacilityInteractionZone::WalkOff(UnitModules unit, glm::vec3 finish) {
    TurnTowards(unit, finish, 0.25f);
    WalkTo(unit, finish, true);
    co_await engine::NextFrame{};
    co_await WaitUntilStill(unit);
    // Last, so that the colliders are off for the whole walk.
    EndScene(unit);
}

glm::vec3 FacilityInteractionZone::PointOf(const engine::Ref<engine::Object>& point,
                                           const glm::vec3& fallback) {
    const engine::Object* object = point.Get();
    return object ? object->transform().position() : fallback;
}

}  // namespace game
