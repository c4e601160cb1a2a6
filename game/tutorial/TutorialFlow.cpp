#include "game/tutorial/TutorialFlow.h"

#include "game/tutorial/S1_MoveAroundStep.h"
#include "game/tutorial/S1_StartCollectMoney.h"
#include "game/tutorial/S1_StartProcessingStep.h"
#include "game/tutorial/S1_UpgradeFacilityStep.h"

namespace game {

std::vector<TutorialFlowEntry> TutorialFlow::Make() {
    return {
        TutorialFlowEntry::Of<S1_MoveAroundStep>(eTutorialSteps::s1_homeless_move_player_around),
        TutorialFlowEntry::Of<S1_StartProcessingStep>(eTutorialSteps::s1_homeless_start_processing),
        TutorialFlowEntry::Of<S1_StartCollectMoney>(eTutorialSteps::s1_homeless_collect_money),
        TutorialFlowEntry::Of<S1_UpgradeFacilityStep>(eTutorialSteps::s1_homeless_upgrade_facility),
    };
}

}  // namespace game
