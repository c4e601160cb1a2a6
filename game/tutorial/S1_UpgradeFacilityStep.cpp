/*
 * Draws the player to the upgrade zone with a short camera trip and a trail. ShowPath waits for
 * the collecting step, then for enough dollars, and only then looks at the facility's level to
 * decide whether there is anything to show. The trail stays until the level rises.
 */
#include "game/tutorial/S1_UpgradeFacilityStep.h"

#include "game/camera/FollowCameraController.h"
#include "game/model/Facility.h"
#include "game/model/StorageModel.h"
#include "game/model/TutorialModel.h"
#include "game/model/config/Configs.h"
#include "game/tutorial/FootstepsPath.h"

#include "engine/inject/Injector.h"

namespace game {

void S1_UpgradeFacilityStep::Inject(engine::Injector& injector) {
    ATutorialStep::Inject(injector);
    injector.Into(_configs);
    injector.Into(_storageModel);
    injector.Into(_followCameraController);
}

void S1_UpgradeFacilityStep::Uninject() {
    _configs.reset();
    _storageModel.reset();
    _followCameraController.Reset();
    ATutorialStep::Uninject();
}

void S1_UpgradeFacilityStep::InitStep() {
    Run(ShowPath(std::static_pointer_cast<S1_UpgradeFacilityStep>(shared_from_this())));
}

engine::Routine S1_UpgradeFacilityStep::ShowPath(std::shared_ptr<S1_UpgradeFacilityStep> self) {
    auto marker = std::make_shared<MarkerRequest>(eTutorialMarkers::beggar_upgrade);
    co_await self->GetMarker(marker);
    co_await self->GetPlayer();
    co_await self->WaitStepCompleted(eTutorialSteps::s1_homeless_collect_money);
    std::shared_ptr<Facility> facility;
    co_await self->WaitFacility(eFacility::Homeless_Production_BeggarArea, &facility);
    const double price = facility->UpgradePrice();
    while (!self->_storageModel || self->_storageModel->Count(eStorageItem::Dollars) < price)
        co_await engine::NextFrame{};
    // Tested after the waits, since the level may have changed meanwhile. It comes before the
    // trail and the camera, so this exit has nothing to undo.
    if (facility->Level() != 1) {
        self->CompleteStep();
        co_return;
    }

    if (self->_configs) {
        self->_footsteps = FootstepsPath::Spawn(self->_configs->Assets.Tutorial_FootstepsObject,
                                                self->_player, marker->Object);
    }
    // The camera is fetched anew after each wait, because the reference can become empty while the
    // routine is suspended.
    if (FollowCameraController* camera = self->_followCameraController.Get())
        camera->Focus(marker->Object.Get(), FOCUS_TIME);
    // Counted from the Focus call, so these 1.5 s include the 0.75 s handed to it.
    co_await engine::Seconds{FOCUS_HOLD};
    if (FollowCameraController* camera = self->_followCameraController.Get())
        camera->Focus(self->_player.Get(), BACK_TIME);
    // The level is first polled 2 s after the first Focus (1.5 + 0.5). An upgrade bought in that
    // time still counts, because the loop below tests the level itself and not an event.
    co_await engine::Seconds{BACK_TIME};
    if (FollowCameraController* camera = self->_followCameraController.Get()) camera->FocusStop();

    while (facility->Level() <= 1) co_await engine::NextFrame{};
    DestroyObject(self->_footsteps);
    self->CompleteStep();
}

}  // namespace game
