/*
 * Presents the bakery and its courier as one camera sequence. WaitForFacility is the outer
 * routine: it waits for map, level and a free sequence, then awaits WaitForCake and CourierShow in
 * turn. Both inner routines return early when the map changes, and control comes back to the outer
 * one, which releases the sequence and completes the step. Camera and courier are looked up again
 * after waits because either can vanish in between.
 */
#include "game/tutorial/S2_ShowNewFacilityStep.h"

#include "game/camera/FollowCameraController.h"
#include "game/core/Signals.h"
#include "game/facilities/courier/CourierFacility.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/TutorialModel.h"
#include "game/model/config/Configs.h"
#include "game/tutorial/FootstepsPath.h"

#include "engine/inject/Injector.h"

namespace game {

void S2_ShowNewFacilityStep::Inject(engine::Injector& injector) {
    ATutorialStep::Inject(injector);
    injector.Into(_progressionModel);
    injector.Into(_followCameraController);
    injector.Into(_configs);
    injector.Into(_playerFollowResetSignal);
}

void S2_ShowNewFacilityStep::Uninject() {
    _progressionModel.reset();
    _followCameraController.Reset();
    _configs.reset();
    _playerFollowResetSignal.reset();
    ATutorialStep::Uninject();
}

void S2_ShowNewFacilityStep::InitStep() {
    Run(WaitForFacility(std::static_pointer_cast<S2_ShowNewFacilityStep>(shared_from_this())));
}

bool S2_ShowNewFacilityStep::OnMansion() const {
    // Without a maps model the answer is false, so the waits that depend on it go on.
    return _mapsModel && _mapsModel->CurrentMap() == eMap::Mansion;
}

void S2_ShowNewFacilityStep::FollowTarget(const engine::Ref<engine::Object>& target) {
    FollowCameraController* camera = _followCameraController.Get();
    if (!camera) return;
    CameraFollowParams params;
    params.FollowTarget = target;
    params.SpeedMultiplier = FOLLOW_SPEED;
    params.Zoom = FOLLOW_ZOOM;
    params.Time = FOLLOW_TIME;
    camera->Follow(params);
}

engine::Routine S2_ShowNewFacilityStep::WaitForFacility(
    std::shared_ptr<S2_ShowNewFacilityStep> self) {
    // With the mansion already reached, the flats' show is skipped and the step counts as done.
    if (self->OnMansion()) {
        self->CompleteStep();
        co_return;
    }
    co_await self->WaitMap(eMap::Flats);
    co_await self->GetPlayer();
    std::shared_ptr<Facility> bakery;
    co_await self->WaitFacility(eFacility::Flat_Production_Bakery, &bakery);
    while (self->_progressionModel &&
           self->_progressionModel->CurrentLevel() < bakery->UnlockLevel())
        co_await engine::NextFrame{};
    // Waiting for a free sequence comes last, so this step does not hold it during the long wait
    // for the level.
    co_await self->WaitOtherSequence();
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->SetAsCurrentSequence(self.get());
    // A bakery that already holds income needs no trail, and the show starts with the courier.
    if (bakery->IncomeProps() == 0) co_await WaitForCake(self, bakery);
    // WaitForCake returns both when the cake is ready and when the flats are left, so the map is
    // asked again here.
    if (!self->OnMansion()) co_await CourierShow(self);
    // An early return in either inner routine resumes here, so the sequence is released on those
    // paths too.
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->ReleaseSequence(self.get());
    self->CompleteStep();
}

engine::Routine S2_ShowNewFacilityStep::WaitForCake(std::shared_ptr<S2_ShowNewFacilityStep> self,
                                                    std::shared_ptr<Facility> bakery) {
    auto marker = std::make_shared<MarkerRequest>(eTutorialMarkers::flats_bakery);
    co_await self->GetMarker(marker);
    if (FollowCameraController* camera = self->_followCameraController.Get())
        camera->Focus(marker->Object.Get(), FOCUS_TIME);
    co_await engine::Seconds{FOCUS_WAIT};
    if (FollowCameraController* camera = self->_followCameraController.Get())
        camera->Focus(self->_player.Get(), FOCUS_TIME);
    co_await engine::Seconds{BACK_WAIT};
    if (FollowCameraController* camera = self->_followCameraController.Get()) camera->FocusStop();
    // The marker was found more than 2 s ago (1.5 + 0.75) and may be gone by now. Without it no
    // trail is spawned, but the wait for the cake goes on.
    if (self->_configs && marker->IsAlive()) {
        self->_footsteps = FootstepsPath::Spawn(self->_configs->Assets.Tutorial_FootstepsObject,
                                                self->_player, marker->Object);
    }
    while (true) {
        // Tested before the first wait, so a cake baked during the camera trip removes the trail
        // at once.
        if (bakery->IncomeProps() != 0) {
            DestroyObject(self->_footsteps);
            co_return;
        }
        // The trail goes with its marker when the flats are left.
        if (self->OnMansion()) co_return;
        co_await engine::NextFrame{};
    }
}

// GetMarker that gives up once the flats are left, so no wait outlives the map.
engine::Routine S2_ShowNewFacilityStep::FindMarker(std::shared_ptr<S2_ShowNewFacilityStep> self,
                                                   std::shared_ptr<MarkerRequest> request) {
    while (!self->OnMansion()) {
        TutorialModel* tutorial = self->Tutorial();
        if (ITutorialMarker* m = tutorial ? tutorial->GetMarker(request->Type) : nullptr) {
            // The caller's request is filled in only on success. When the map is left first it
            // stays as it was, so callers must check it after the await.
            request->Result = m;
            request->Object = engine::Ref<engine::Object>::From(&m->MarkerTransform().object());
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine S2_ShowNewFacilityStep::CourierShow(std::shared_ptr<S2_ShowNewFacilityStep> self) {
    auto marker = std::make_shared<MarkerRequest>(eTutorialMarkers::flats_courier);
    co_await FindMarker(self, marker);
    // Empty if the search gave up, which then ends the show through the null component below.
    engine::Object* holder = marker->Object.Get();
    CourierFacility* found = holder ? holder->GetComponent<CourierFacility>() : nullptr;
    if (!found) co_return;
    // Held weakly: the courier goes with the flats, and the show with him.
    auto courier = engine::Ref<CourierFacility>::From(found);
    while (courier.Get() && courier.Get()->CourierState() != eCurierState::apartment)
        co_await engine::NextFrame{};
    // The loop also ends when the courier is gone, so the two outcomes are told apart here.
    if (!courier.Get()) co_return;
    auto npc = std::make_shared<MarkerRequest>(eTutorialMarkers::flats_courier_npc);
    co_await FindMarker(self, npc);
    co_await engine::Seconds{COURIER_WAIT};
    // Two seconds have passed and either may be gone. The courier shot has not begun yet, so there
    // is no follow to reset.
    if (!courier.Get() || !npc->IsAlive()) co_return;
    self->FollowTarget(npc->Object);
    while (courier.Get() && courier.Get()->CourierState() != eCurierState::return_to_corridor)
        co_await engine::NextFrame{};
    // Only a courier who is still there gets the closing shot back to the player. If he vanished,
    // the reset below returns the camera directly.
    if (courier.Get()) {
        co_await engine::Seconds{BACK_WAIT};
        self->FollowTarget(self->_player);
        co_await engine::Seconds{BACK_WAIT};
    }
    // Reached on both ways out of the loop once the camera has been put on the courier.
    if (self->_playerFollowResetSignal) self->_playerFollowResetSignal->Dispatch();
}

}  // namespace game
