/*
 * Checks how much money a second the next level of a facility line adds, depending on who works
 * it. The table starts from the same level 2 line and varies the manager's level, the need for a
 * worker, and the rate of the work already being done. The gain is nothing, the rise, the whole
 * next income or its lead over the worked line.
 */
#include "game/autoplay/UpgradeGain.h"
#include "game/model/Facility.h"
#include "game/model/FacilityData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game {
namespace {

// A line of 4 s cycles earning 10 L² (level 2: 40, level 3: 90), whose manager
// comes at `managerAt`.
Facility Line(int level, int managerAt) {
    using F = eFormulaType;
    FacilityInfo info;
    info.RewardType = eFacilityReward::Money;
    info.ManagerIntroductionAt = managerAt;
    info.SetProcessingFormula({{F::Static, 1, 4}});
    info.SetIncomeFormula({{F::KoefSqMultiply_PlusBonus, 1, 10, 0}});
    info.SetUpgradeFormula({{F::KoefSqMultiply_PlusBonus, 1, 100, 0}});
    info.SetXpRewardFormula({{F::Static, 1, 1}});
    auto data = std::make_shared<FacilityData>();
    data->FacilityLevel = level;
    return Facility(data, info);
}

TEST(UpgradeGainTest, ALineEarnsMoreOnlyWhereSomeoneWorksItOrItsManagerComes) {
    struct Case {
        std::string what;
        // The rows with -1 are those in which no manager plays a part.
        int managerAt;
        bool needsWorker;
        bool isWorked;
        // An unworked line without a manager gains only what it would earn above this: 22.5
        // against 20 gives 2.5, against 30 gives 0.
        double workedRate;
        double gain;  // money a second
    };
    const Case cases[] = {
        // Level 2 to 3: 40 to 90 a cycle of 4 s, 10 to 22.5 a second.
        {"runs alone: the whole rise", -1, false, false, 0, 12.5},
        {"worked now: the whole rise", -1, true, true, 10, 12.5},
        {"never worked, another pays more: nothing", -1, true, false, 30, 0},
        {"never worked, would beat the worked one: by how much", -1, true, false, 20, 2.5},
        {"nobody works anything: all it would earn", -1, true, false, 0, 22.5},
        {"the next level hires its manager: all its income", 3, true, false, 30, 22.5},
        {"a manager came long ago: the rise", 2, false, false, 30, 12.5},
    };
    for (const Case& c : cases) {
        Facility line = Line(2, c.managerAt);
        EXPECT_DOUBLE_EQ(UpgradeGain(line, c.needsWorker, c.isWorked, c.workedRate), c.gain)
            << c.what;
    }
    // 40 money over a 4 s cycle.
    EXPECT_DOUBLE_EQ(WorkRate(Line(2, -1)), 10.0);
}

}  // namespace
}  // namespace game
