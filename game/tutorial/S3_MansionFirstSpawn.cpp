#include "game/tutorial/S3_MansionFirstSpawn.h"

#include "game/camera/FollowCameraController.h"
#include "game/core/Signals.h"
#include "game/model/Facility.h"
#include "game/model/TutorialModel.h"
#include "game/units/Unit.h"
#include "game/units/UnitMove.h"

#include "engine/core/Transform.h"
#include "engine/inject/Injector.h"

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

engine::Routine S3_MansionFirstSpawn::ShowNewArea(std::shared_ptr<S3_MansionFirstSpawn> self) {
    co_await self->WaitMapInstant(eMap::Mansion);
    co_await self->GetPlayer();
    // Taken only if free: the arrival does not wait for another step's shot.
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->SetAsCurrentSequence(self.get());
    co_await engine::Seconds{FIRST_WAIT};
    if (Unit* player = PlayerUnit(self->_player)) player->OnFacilityInteraction(self.get());
    co_await engine::NextFrame{};
    while (true) {
        Unit* player = PlayerUnit(self->_player);
        if (!player || !player->IsInInteraction()) break;
        co_await engine::NextFrame{};
    }
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->ReleaseSequence(self.get());
    self->CompleteStep();
}

engine::Routine S3_MansionFirstSpawn::WalkTo(UnitModules unit, glm::vec3 target,
                                             float speedModifier) {
    UnitMove* move = unit.Move.Get();
    if (!move) co_return;
    move->MMSetMoveSpeedModifier(speedModifier);
    move->MMLookSmoothTime(target, LOOK_TIME);
    move->MMMoveToPosition(target, true);
    while (unit.Move && unit.Move->IsMoving()) co_await engine::NextFrame{};
}

engine::Routine S3_MansionFirstSpawn::WalkThrough(std::shared_ptr<S3_MansionFirstSpawn> self,
                                                  UnitModules unit) {
    if (std::shared_ptr<Facility> building =
            self->FindFacility(eFacility::Mansion_Production_Building_1)) {
        // Its next cycle, 1.5 s away, leaves exactly 300 in its storage.
        building->SetCustomProduction(PRIMED_CYCLE, PRIMED_PROPS,
                                      PRIMED_STORAGE - building->IncomeReward());
    }
    auto first = std::make_shared<MarkerRequest>(eTutorialMarkers::masnion_first_start_facility_1);
    co_await self->GetMarker(first);
    self->Follow(2.0f, 0.5f);
    co_await engine::Seconds{0.5};
    self->Follow(3.0f, 0.25f);
    if (first->IsAlive()) co_await WalkTo(unit, first->Object->transform().position(), 1.0f);
    first->Trigger();
    co_await engine::Seconds{0.5};

    auto cash = std::make_shared<MarkerRequest>(eTutorialMarkers::masnion_first_start_cash);
    auto finish = std::make_shared<MarkerRequest>(eTutorialMarkers::masnion_first_start_finish);
    co_await self->GetMarker(cash);
    co_await self->GetMarker(finish);
    if (cash->IsAlive())
        co_await WalkTo(unit, cash->Object->transform().position(), CASH_WALK_SPEED);
    co_await engine::Seconds{0.75};
    if (self->_playerFollowResetSignal) self->_playerFollowResetSignal->Dispatch();
}

}  // namespace game
