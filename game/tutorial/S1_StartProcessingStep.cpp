/*
 * Gets the player to run the beggar area's first cycle. InitStep starts ShowPath, which lays a
 * trail to the marker, primes the facility and polls its cycle counter until it leaves zero.
 * Completing here is what the money-collecting step waits for, so the trail is removed first.
 */
#include "game/tutorial/S1_StartProcessingStep.h"

#include "game/model/Facility.h"
#include "game/model/config/Configs.h"
#include "game/tutorial/FootstepsPath.h"

#include "engine/inject/Injector.h"

namespace game {

void S1_StartProcessingStep::Inject(engine::Injector& injector) {
    ATutorialStep::Inject(injector);
    injector.Into(_configs);
}

void S1_StartProcessingStep::Uninject() {
    _configs.reset();
    ATutorialStep::Uninject();
}

void S1_StartProcessingStep::InitStep() {
    Run(ShowPath(std::static_pointer_cast<S1_StartProcessingStep>(shared_from_this())));
}

void S1_StartProcessingStep::PrimeFacility(Facility& facility) {
    // Stores the upgrade price less one reward, so the next payout closes the gap: with a price of
    // 50 and a reward of 5, 45 is stored and one cycle makes it 50.
    facility.SetCustomProduction(facility.ProcessingTime(), PRIMED_PROPS,
                                 facility.UpgradePrice() - facility.IncomeReward());
}

engine::Routine S1_StartProcessingStep::ShowPath(std::shared_ptr<S1_StartProcessingStep> self) {
    auto marker = std::make_shared<MarkerRequest>(eTutorialMarkers::beggar_processing);
    co_await self->GetMarker(marker);
    co_await self->GetPlayer();
    if (self->_configs) {
        self->_footsteps = FootstepsPath::Spawn(self->_configs->Assets.Tutorial_FootstepsObject,
                                                self->_player, marker->Object);
    }
    // The marker stands on the street, so the facility's record is there.
    std::shared_ptr<Facility> facility;
    co_await self->WaitFacility(eFacility::Homeless_Production_BeggarArea, &facility);
    PrimeFacility(*facility);
    while (facility->Data().ProcessingsTotal == 0) co_await engine::NextFrame{};
    DestroyObject(self->_footsteps);
    self->CompleteStep();
}

}  // namespace game
