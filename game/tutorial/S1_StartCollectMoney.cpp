/*
 * Leads the player to the money the first cycle has left, then waits until it can pay for an
 * upgrade. InitStep starts one routine that finds marker and player, holds back until the
 * processing step is completed, and spawns the trail. From there it polls the dollar count each
 * frame and removes the trail before completing the step.
 */
#include "game/tutorial/S1_StartCollectMoney.h"

#include "game/model/Facility.h"
#include "game/model/StorageModel.h"
#include "game/model/TutorialModel.h"
#include "game/model/config/Configs.h"
#include "game/tutorial/FootstepsPath.h"

#include "engine/inject/Injector.h"

namespace game {

void S1_StartCollectMoney::Inject(engine::Injector& injector) {
    ATutorialStep::Inject(injector);
    injector.Into(_storageModel);
    injector.Into(_configs);
}

void S1_StartCollectMoney::Uninject() {
    _storageModel.reset();
    _configs.reset();
    ATutorialStep::Uninject();
}

void S1_StartCollectMoney::InitStep() {
    Run(ShowPath(std::static_pointer_cast<S1_StartCollectMoney>(shared_from_this())));
}

engine::Routine S1_StartCollectMoney::ShowPath(std::shared_ptr<S1_StartCollectMoney> self) {
    auto marker = std::make_shared<MarkerRequest>(eTutorialMarkers::beggar_collect);
    co_await self->GetMarker(marker);
    co_await self->GetPlayer();
    co_await self->WaitStepCompleted(eTutorialSteps::s1_homeless_start_processing);
    if (self->_configs) {
        self->_footsteps = FootstepsPath::Spawn(self->_configs->Assets.Tutorial_FootstepsObject,
                                                self->_player, marker->Object);
    }
    std::shared_ptr<Facility> facility;
    // The out-pointer refers to a local in the coroutine frame, so it stays valid while the
    // routine is suspended.
    co_await self->WaitFacility(eFacility::Homeless_Production_BeggarArea, &facility);
    // Read once: the price of the first upgrade, which the first cycle stored.
    const double price = facility->UpgradePrice();
    // A null storage model counts as not enough money, so the loop waits instead of dereferencing
    // it.
    while (!self->_storageModel || self->_storageModel->Count(eStorageItem::Dollars) < price)
        co_await engine::NextFrame{};
    DestroyObject(self->_footsteps);
    self->CompleteStep();
}

}  // namespace game
