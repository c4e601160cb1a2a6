/*
 * Runs the mansion arrival with two cooperating routines. ShowNewArea waits for the map and
 * player, then offers this step to the player's unit as an interaction zone. The unit calls
 * Interact, whose WalkThrough primes the building, moves the player from marker to marker and
 * steers the camera. Meanwhile ShowNewArea polls the unit until the interaction is over, then
 * releases the sequence and completes the step. Both routines call ResetFollow, which lets only
 * the first call through.
 */
#include "game/tutorial/S3_MansionFirstSpawn.h"

#include "game/camera/FollowCameraController.h"
#include "game/core/Signals.h"
#include "game/model/Facility.h"
#include "game/model/TutorialModel.h"
#include "game/units/Unit.h"
#include "game/units/UnitMove.h"
#include "game/units/UnitStats.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/inject/Injector.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {
constexpr float FOLLOW_ZOOM = 20.0f;
constexpr float LOOK_TIME = 0.15f;
constexpr float CASH_WALK_SPEED = 0.65f;

Unit* PlayerUnit(const engine::Ref<engine::Object>& player) {
    engine::Object* object = player.Get();
    return object ? object->GetComponent<Unit>() : nullptr;
}
}  // namespace

void S3_MansionFirstSpawn::Inject(engine::Injector& injector) {
    ATutorialStep::Inject(injector);
    injector.Into(_followCameraController);
    injector.Into(_playerFollowResetSignal);
}

void S3_MansionFirstSpawn::Uninject() {
    _followCameraController.Reset();
    _playerFollowResetSignal.reset();
    ATutorialStep::Uninject();
}

void S3_MansionFirstSpawn::InitStep() {
    Run(ShowNewArea(std::static_pointer_cast<S3_MansionFirstSpawn>(shared_from_this())));
}

engine::Routine S3_MansionFirstSpawn::Interact(UnitModules unit) {
    // The player's brain runs this; the shared handle keeps the step alive for it.
    return WalkThrough(std::static_pointer_cast<S3_MansionFirstSpawn>(shared_from_this()),
                       std::move(unit));
}

void S3_MansionFirstSpawn::Follow(float speed, float time) const {
    FollowCameraController* camera = _followCameraController.Get();
    if (!camera) return;
    CameraFollowParams params;
    params.FollowTarget = _player;
    params.SpeedMultiplier = speed;
    params.Zoom = FOLLOW_ZOOM;
    params.Time = time;
    camera->Follow(params);
}

void S3_MansionFirstSpawn::ResetFollow() {
    // The walk-through and ShowNewArea both get here on a normal run. The flag keeps the second
    // call from dispatching again.
    if (_followReset) return;
    _followReset = true;
    if (_playerFollowResetSignal) _playerFollowResetSignal->Dispatch();
}

float S3_MansionFirstSpawn::WalkBound(float distance, float moveSpeed, float speedModifier) {
    const float speed = moveSpeed * speedModifier;
    // Zero or negative speed would make the division meaningless, so the upper limit applies.
    if (speed <= 0.0f) return WALK_LIMIT;
    // For 6 units at speed 4 and modifier 1 this gives 2 * 6 / 4 + 1 = 4 s. For 60 units it would
    // be 31 s, which is cut to 20.
    return std::min(WALK_LIMIT, 2.0f * distance / speed + WALK_GRACE);
}

engine::Routine S3_MansionFirstSpawn::ShowNewArea(std::shared_ptr<S3_MansionFirstSpawn> self) {
    co_await self->WaitMapInstant(eMap::Mansion);
    co_await self->GetPlayer();
    // Taken only if free: the arrival does not wait for another step's shot.
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->SetAsCurrentSequence(self.get());
    co_await engine::Seconds{FIRST_WAIT};
    if (Unit* player = PlayerUnit(self->_player)) player->OnFacilityInteraction(self.get());
    // Gives the interaction a frame to begin before the loop asks about it; an answer of no ends
    // the loop at once.
    co_await engine::NextFrame{};
    while (true) {
        Unit* player = PlayerUnit(self->_player);
        // A player object that disappears also ends the wait, so the clean-up below still runs.
        if (!player || !player->IsInInteraction()) break;
        co_await engine::NextFrame{};
    }
    // A player who was busy when the walk was offered never walked it; the
    // camera must still leave the overview.
    self->ResetFollow();
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->ReleaseSequence(self.get());
    self->CompleteStep();
}

engine::Routine S3_MansionFirstSpawn::WalkTo(UnitModules unit, glm::vec3 target,
                                             float speedModifier) {
    UnitMove* move = unit.Move.Get();
    if (!move) co_return;
    const glm::vec3 from = move->obj_position();
    // Height is left out: only the distance on the ground plane counts towards the time limit.
    const float distance = glm::length(glm::vec2(target.x - from.x, target.z - from.z));
    // Missing stats give speed 0, which WalkBound turns into the full 20 s.
    const float speed = unit.Stats ? unit.Stats->MoveSpeed() : 0.0f;
    const double until = engine::Time::time() + WalkBound(distance, speed, speedModifier);
    move->MMSetMoveSpeedModifier(speedModifier);
    move->MMLookSmoothTime(target, LOOK_TIME);
    move->MMMoveToPosition(target, true);
    while (true) {
        // Fetched again each frame, since the unit can be destroyed during the wait.
        move = unit.Move.Get();
        if (!move || !move->IsMoving()) co_return;
        if (engine::Time::time() >= until) {
            // Blocked on the way: the walk-through goes on from the marker.
            move->MMStopAllMovement(true);
            move->MMTeleportTo(target);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine S3_MansionFirstSpawn::WaitPrimedCycle(std::shared_ptr<Facility> building,
                                                      float primedTotal) {
    // The cycle only runs while the player stands in the zone: stay until it
    // has paid out, so that the cash point holds the money.
    const double until = engine::Time::time() + PRIMED_CYCLE;
    // The counter is compared with its value from before the priming, so a cycle that has already
    // finished ends the wait at once. The time limit covers a cycle that does not finish.
    while (building->ProcessingsTotal() == primedTotal && engine::Time::time() < until)
        co_await engine::NextFrame{};
}

engine::Routine S3_MansionFirstSpawn::WalkThrough(std::shared_ptr<S3_MansionFirstSpawn> self,
                                                  UnitModules unit) {
    std::shared_ptr<Facility> building =
        self->FindFacility(eFacility::Mansion_Production_Building_1);
    // Must be read before the walk: a cycle finishing on the way or in the pause after it would
    // otherwise go unnoticed by WaitPrimedCycle.
    const float primedTotal = building ? building->ProcessingsTotal() : 0.0f;
    if (building) {
        // Its next cycle, 1.5 s away, leaves exactly 300 in its storage.
        building->SetCustomProduction(PRIMED_CYCLE, PRIMED_PROPS,
                                      PRIMED_STORAGE - building->IncomeReward());
    }
    auto first = std::make_shared<MarkerRequest>(eTutorialMarkers::masnion_first_start_facility_1);
    co_await self->GetMarkerWithin(first, MARKER_WAIT);
    // The camera closes in by two requests half a second apart, the second with a higher speed and
    // a shorter time.
    self->Follow(2.0f, 0.5f);
    co_await engine::Seconds{0.5};
    self->Follow(3.0f, 0.25f);
    // Without this marker the walk, the trigger and the wait for the cycle are all skipped, and
    // the routine goes on to the cash point.
    if (first->IsAlive()) {
        co_await WalkTo(unit, first->Object->transform().position(), 1.0f);
        first->Trigger();
        co_await engine::Seconds{0.5};
        if (building) co_await WaitPrimedCycle(building, primedTotal);
    }

    auto cash = std::make_shared<MarkerRequest>(eTutorialMarkers::masnion_first_start_cash);
    auto finish = std::make_shared<MarkerRequest>(eTutorialMarkers::masnion_first_start_finish);
    co_await self->GetMarkerWithin(cash, MARKER_WAIT);
    co_await self->GetMarkerWithin(finish, MARKER_WAIT);
    // Walked at 0.65 of the normal speed, and WalkBound gets the same factor, so the slower walk
    // is allowed more time.
    if (cash->IsAlive())
        co_await WalkTo(unit, cash->Object->transform().position(), CASH_WALK_SPEED);
    co_await engine::Seconds{0.75};
    self->ResetFollow();
}

}  // namespace game
