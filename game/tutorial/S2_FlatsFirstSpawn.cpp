/*
 * Moves the camera from its arrival shot to the player. The routine waits for the flats and the
 * player, requests a fast follow, and after a pause dispatches the reset signal before completing
 * the step. The whole show takes 2.25 s from the moment the player is found (1.5 + 0.75).
 */
#include "game/tutorial/S2_FlatsFirstSpawn.h"

#include "game/camera/FollowCameraController.h"
#include "game/core/Signals.h"

#include "engine/inject/Injector.h"

namespace game {

void S2_FlatsFirstSpawn::Inject(engine::Injector& injector) {
    ATutorialStep::Inject(injector);
    injector.Into(_followCameraController);
    injector.Into(_playerFollowResetSignal);
}

void S2_FlatsFirstSpawn::Uninject() {
    _followCameraController.Reset();
    _playerFollowResetSignal.reset();
    ATutorialStep::Uninject();
}

void S2_FlatsFirstSpawn::InitStep() {
    Run(ShowNewArea(std::static_pointer_cast<S2_FlatsFirstSpawn>(shared_from_this())));
}

engine::Routine S2_FlatsFirstSpawn::ShowNewArea(std::shared_ptr<S2_FlatsFirstSpawn> self) {
    co_await self->WaitMapInstant(eMap::Flats);
    co_await self->GetPlayer();
    co_await engine::Seconds{FIRST_WAIT};
    if (FollowCameraController* camera = self->_followCameraController.Get()) {
        CameraFollowParams params;
        params.FollowTarget = self->_player;
        params.SpeedMultiplier = CATCH_UP_SPEED;
        params.Zoom = CATCH_UP_ZOOM;
        params.Time = CATCH_UP_TIME;
        camera->Follow(params);
    }
    // Longer than the 0.5 s given to the follow, so the reset does not cut the catch-up short.
    co_await engine::Seconds{CATCH_UP_WAIT};
    if (self->_playerFollowResetSignal) self->_playerFollowResetSignal->Dispatch();
    self->CompleteStep();
}

}  // namespace game
