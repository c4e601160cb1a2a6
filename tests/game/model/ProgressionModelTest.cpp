/*
 * Checks how experience turns into levels, which events that raises and when the result is saved.
 * Experience arrives through AddXp(), through a finished facility upgrade or by being placed in
 * the record before CheckLevel(). The map's formula gives the amount a level costs, 100 in the
 * test maps unless a test replaces it. Handlers attached by Record() collect the events in the
 * fixture's vectors and counter, which the tests compare with the state left in the model.
 */
#include "game/model/ProgressionModel.h"

#include "game/core/Signals.h"
#include "game/model/FacilityEventArgs.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModelSave.h"
#include "game/storage/LocalStorageService.h"
#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

class ProgressionModelTest : public ::testing::Test {
protected:
    std::shared_ptr<ProgressionModel> Progression() { return run.Get<ProgressionModel>(); }
    // Gives the live record, so assigning to it changes level or experience without raising an
    // event.
    ProgressionModelSave& Save() {
        return *run.Get<LocalStorageService>()->Get<ProgressionModelSave>();
    }
    // Handlers attach to the instances that run hands out at this moment, so a test that restarts
    // does so first. Calling it twice would count events twice.
    void Record() {
        Progression()->OnPlayerXpUpdate.Add(this, [this](double xp) { xpEvents.push_back(xp); });
        Progression()->OnPlayerLevelUpdate.Add(this,
                                               [this](int level) { levelEvents.push_back(level); });
        run.Get<PlayerLevelUpSignal>()->AddListener(this, [this] { ++levelUpSignals; });
    }

    GameTestWorld run;
    std::vector<double> xpEvents;
    std::vector<int> levelEvents;
    int levelUpSignals = 0;
};

}  // namespace

TEST_F(ProgressionModelTest, NewGameStartsAtLevelOne) {
    EXPECT_EQ(Progression()->CurrentLevel(), 1);
    EXPECT_EQ(Progression()->CurrentXp(), 0.0);
    EXPECT_EQ(Progression()->GetXpForLevel(1), 100.0);
}

TEST_F(ProgressionModelTest, OneCallCanRaiseSeveralLevelsAndReportsTheLastOnce) {
    Save().CurrentPlayerLevel = 3;
    Save().CurrentPlayerXp = 90;
    Record();
    // 90 + 250 = 340 pays for three levels at 100 each: level 3 becomes 6 and 40 is left. The
    // events carry the amount added and the final level, not the steps between.
    Progression()->AddXp(250);
    EXPECT_EQ(Progression()->CurrentLevel(), 6);
    EXPECT_EQ(Progression()->CurrentXp(), 40.0);
    EXPECT_EQ(xpEvents, std::vector<double>{250});
    EXPECT_EQ(levelEvents, std::vector<int>{6});
    EXPECT_EQ(levelUpSignals, 1);
    EXPECT_TRUE(Progression()->HasPendingSave());
}

TEST_F(ProgressionModelTest, ExperienceBelowTheThresholdRaisesOnlyTheXpEvent) {
    Record();
    Progression()->AddXp(99.5);
    EXPECT_EQ(Progression()->CurrentLevel(), 1);
    EXPECT_EQ(Progression()->CurrentXp(), 99.5);
    EXPECT_EQ(xpEvents, std::vector<double>{99.5});
    EXPECT_TRUE(levelEvents.empty());
    EXPECT_EQ(levelUpSignals, 0);
}

TEST_F(ProgressionModelTest, ReachingTheThresholdExactlyLevelsUp) {
    Record();
    Progression()->AddXp(100);
    EXPECT_EQ(Progression()->CurrentLevel(), 2);
    EXPECT_EQ(Progression()->CurrentXp(), 0.0);
    EXPECT_EQ(levelEvents, std::vector<int>{2});
}

TEST_F(ProgressionModelTest, FormulaOfZeroStopsAfterTheLevelUpBound) {
    // A level that costs nothing can always be paid for, so the loop ends only at the bound of 256
    // level-ups: 1 + 256 = 257. The formula is replaced before Restart() so that the new run works
    // with it.
    run.configs->Maps.Maps[0].SetXpReqiorementFormula(Static(0));
    run.Restart();
    Record();
    Progression()->AddXp(1);
    EXPECT_EQ(Progression()->CurrentLevel(), 1 + ProgressionModel::MAX_LEVEL_UPS_PER_CALL);
    EXPECT_EQ(levelEvents, std::vector<int>{257});
    EXPECT_EQ(levelUpSignals, 1);
}

TEST_F(ProgressionModelTest, SegmentOfTheStartingLevelServesTheWholeCall) {
    // Levels from 1 cost 100 and levels from 2 cost 1000. The cost is looked up once, for the
    // starting level: 250 - 100 - 100 = 50 at level 3. With a fresh lookup after the first
    // level-up, the remaining 150 would not pay for another.
    run.configs->Maps.Maps[0].SetXpReqiorementFormula(
        {BalanceFormula(eFormulaType::Static, 1, 100),
         BalanceFormula(eFormulaType::Static, 2, 1000)});
    run.Restart();
    Progression()->AddXp(250);
    EXPECT_EQ(Progression()->CurrentLevel(), 3);
    EXPECT_EQ(Progression()->CurrentXp(), 50.0);
    EXPECT_EQ(Progression()->GetXpProgressionInfo(), std::make_pair(50, 1000));
}

TEST_F(ProgressionModelTest, FacilityUpgradeFinishedAddsItsExperienceOnce) {
    Record();
    // Record() has already fetched the model, so its handler is attached before the event is
    // raised.
    run.Get<MapsModel>()->OnFacilityUpgradeFinished.Raise(FacilityUpgradeArgs{.XP = 30});
    EXPECT_EQ(xpEvents, std::vector<double>{30});
    // This model's handler, once, and the analytics'.
    EXPECT_EQ(run.Get<MapsModel>()->OnFacilityUpgradeFinished.Count(), 2u);
}

TEST_F(ProgressionModelTest, ProgressionInfoTruncatesTowardsZero) {
    run.configs->Maps.Maps[0].SetXpReqiorementFormula(Static(99.9));
    run.Restart();
    // Both numbers lose their fraction instead of being rounded: 12.99 becomes 12 and 99.9 becomes
    // 99.
    Save().CurrentPlayerXp = 12.99;
    EXPECT_EQ(Progression()->GetXpProgressionInfo(), std::make_pair(12, 99));
}

TEST_F(ProgressionModelTest, LevelIsSavedOneSecondAfterTheChange) {
    // A second passes before the change, which shows that the delay counts from the change and not
    // from the start of the run.
    run.Step(60);
    Progression()->AddXp(150);
    run.Step(59);
    EXPECT_EQ(run.Stored(ProgressionModelSave::Key), "");
    run.Step();
    EXPECT_EQ(run.Stored(ProgressionModelSave::Key),
              R"({"CurrentPlayerXp":50.0,"CurrentPlayerLevel":2,"FreshSave":false})");
}

TEST_F(ProgressionModelTest, CheckingTheLevelSpendsExperienceCarriedPastTheThreshold) {
    struct Case {
        double xp;
        int level;
        double left;
        int events;
    };
    Record();
    // The test maps need 100 a level; the last one is below it.
    for (const Case& c :
         {Case{106, 2, 6, 1}, Case{250, 3, 50, 1}, Case{100, 2, 0, 1}, Case{99.5, 1, 99.5, 0}}) {
        // The handlers stay attached through the loop, so the record and the collected events are
        // reset for every case.
        Save().CurrentPlayerLevel = 1;
        Save().CurrentPlayerXp = c.xp;
        xpEvents.clear();
        levelEvents.clear();
        levelUpSignals = 0;
        Progression()->CheckLevel();
        EXPECT_EQ(Progression()->CurrentLevel(), c.level) << c.xp;
        EXPECT_EQ(Progression()->CurrentXp(), c.left) << c.xp;
        EXPECT_EQ(levelEvents.size(), static_cast<size_t>(c.events)) << c.xp;
        EXPECT_EQ(levelUpSignals, c.events) << c.xp;
        // No experience is added here, only spent, so the experience event must stay silent.
        EXPECT_TRUE(xpEvents.empty()) << c.xp;
    }
}

TEST_F(ProgressionModelTest, CheckingTheLevelOnAMapWithoutThresholdGivesNothing) {
    run.configs->Maps.Maps[0].SetXpReqiorementFormula(Static(0));
    run.Restart();
    Record();
    // Unlike AddXp(), which climbs to its bound on a zero cost, this call leaves the level alone.
    Progression()->CheckLevel();
    EXPECT_EQ(Progression()->CurrentLevel(), 1);
    EXPECT_TRUE(levelEvents.empty());
    EXPECT_EQ(levelUpSignals, 0);
}
