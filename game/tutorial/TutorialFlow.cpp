/*
 * Builds the ordered table that pairs step keys with step classes. Making the table creates no
 * step: an entry holds only the key, the type index and a factory that returns a new shared step
 * each time it is called.
 */
#include "game/tutorial/TutorialFlow.h"

#include "game/tutorial/S1_MoveAroundStep.h"
#include "game/tutorial/S1_StartCollectMoney.h"
#include "game/tutorial/S1_StartProcessingStep.h"
#include "game/tutorial/S1_UpgradeFacilityStep.h"
#include "game/tutorial/S2_FlatsFirstSpawn.h"
#include "game/tutorial/S2_FoodRefillStep.h"
#include "game/tutorial/S2_HappinessRefillStep.h"
#include "game/tutorial/S2_ShowNewFacilityStep.h"
#include "game/tutorial/S3_MansionFirstSpawn.h"
#include "game/tutorial/S3_NewAreaStep.h"
#include "game/tutorial/S3_SleepingManagersStep.h"

namespace game {

std::vector<TutorialFlowEntry> TutorialFlow::Make() {
    using S = eTutorialSteps;
    // Row order is the flow order, so moving a row changes the tutorial. A class listed here needs
    // a constructor without arguments, since its factory calls make_shared with none. The first
    // row, for example, yields its key, the type index of S1_MoveAroundStep and a factory for that
    // class.
    return {
        TutorialFlowEntry::Of<S1_MoveAroundStep>(S::s1_homeless_move_player_around),
        TutorialFlowEntry::Of<S1_StartProcessingStep>(S::s1_homeless_start_processing),
        TutorialFlowEntry::Of<S1_StartCollectMoney>(S::s1_homeless_collect_money),
        TutorialFlowEntry::Of<S1_UpgradeFacilityStep>(S::s1_homeless_upgrade_facility),
        TutorialFlowEntry::Of<S2_FlatsFirstSpawn>(S::s2_flats_introduction),
        TutorialFlowEntry::Of<S2_ShowNewFacilityStep>(S::s2_flats_show_bakery_facility),
        TutorialFlowEntry::Of<S2_HappinessRefillStep>(S::s2_flats_happiness_money_refill),
        TutorialFlowEntry::Of<S2_FoodRefillStep>(S::s2_flats_food_speed_refill),
        TutorialFlowEntry::Of<S3_MansionFirstSpawn>(S::s3_mansion_introduction),
        TutorialFlowEntry::Of<S3_SleepingManagersStep>(S::s3_mansion_sleeping_manager),
        TutorialFlowEntry::Of<S3_NewAreaStep>(S::s3_mansion_new_area),
    };
}

}  // namespace game
