/*
 * Checks what the level-up command does to the current map and the money in a test game world.
 * Most tests set money or level, run the command after the level is reached and read the models
 * back. The command compares the level with the current map's threshold: below it only an
 * analytics line is added, and once it is reached the next map becomes current and the dollars go
 * to zero.
 */
#include "game/app/PlayerLevelUpdateCommand.h"

#include "engine/inject/Injector.h"
#include "game/app/StaticSceneChangeCommand.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/StorageModel.h"
#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace game;
using game::testing::GameTestWorld;

namespace {

class PlayerLevelUpdateCommandTest : public ::testing::Test {
protected:
    // What the level-up sequence runs: a fresh command, injected, executed.
    void LevelUpCheck() {
        PlayerLevelUpdateCommand command;
        command.Inject(engine::Injector::Global());
        command.Execute();
    }
    // Goes through the model's own XP rule in steps of 10 and can only raise the level; at or
    // above the target it does nothing.
    void ReachLevel(int level) {
        auto progression = game.Get<ProgressionModel>();
        while (progression->CurrentLevel() < level) progression->AddXp(10);
    }
    size_t LevelEvents() const {
        size_t n = 0;
        for (auto& line : game.sink->Written()) n += line.find("player_level") != std::string::npos;
        return n;
    }
    GameTestWorld game;
};

}  // namespace

TEST_F(PlayerLevelUpdateCommandTest, BelowTheThresholdOnlyTheLevelIsReported) {
    game.Get<StorageModel>()->Add(eStorageItem::Dollars, 500);
    ReachLevel(2);
    // Counted after the levels are gained, so the difference is what the command alone reports.
    size_t before = LevelEvents();
    LevelUpCheck();
    EXPECT_EQ(game.Get<MapsModel>()->CurrentMap(), eMap::Beggar);
    EXPECT_EQ(game.Get<StorageModel>()->Count(eStorageItem::Dollars), 500);
    EXPECT_EQ(LevelEvents(), before + 1);
}

TEST_F(PlayerLevelUpdateCommandTest, ReachingTheThresholdMakesTheNextMapCurrentAndTakesAllMoney) {
    game.Get<StorageModel>()->Add(eStorageItem::Dollars, 500);
    // Level 3 is the first that meets the street's threshold; level 2 in the test above does not.
    ReachLevel(3);
    LevelUpCheck();
    auto maps = game.Get<MapsModel>();
    EXPECT_EQ(maps->CurrentMap(), eMap::Flats);
    EXPECT_EQ(maps->LoadedMap(),
              eMap::Undefined);  // the street stays loaded until the player continues
    EXPECT_EQ(game.Get<StorageModel>()->Count(eStorageItem::Dollars), 0);
    // A second level-up compares with the new map's threshold (6), not the street's.
    ReachLevel(4);
    LevelUpCheck();
    EXPECT_EQ(maps->CurrentMap(), eMap::Flats);
}

TEST_F(PlayerLevelUpdateCommandTest, OnTheLastMapNothingOpensAndNoMoneyIsTaken) {
    auto maps = game.Get<MapsModel>();
    // No map follows Mansion, so level 5 can open nothing and the 900 dollars stay.
    maps->SetActiveMap(eMap::Mansion);
    game.Get<StorageModel>()->Add(eStorageItem::Dollars, 900);
    ReachLevel(5);
    size_t before = LevelEvents();
    LevelUpCheck();
    EXPECT_EQ(maps->CurrentMap(), eMap::Mansion);
    EXPECT_EQ(game.Get<StorageModel>()->Count(eStorageItem::Dollars), 900);
    EXPECT_EQ(LevelEvents(), before + 1);
}

TEST_F(PlayerLevelUpdateCommandTest, ClosingBeforeContinuingStartsOnTheNewMap) {
    ReachLevel(3);
    LevelUpCheck();
    game.Step(90);  // the debounced save is written
    game.Restart();
    // The model is asked for again after the restart, so the answer comes from the saved state.
    EXPECT_EQ(game.Get<MapsModel>()->CurrentMap(), eMap::Flats);
}

TEST_F(PlayerLevelUpdateCommandTest, TheBackKeyDoesNothing) {
    ProcessBackButtonCommand back;
    back.Execute();
    EXPECT_EQ(game.Get<MapsModel>()->CurrentMap(), eMap::Beggar);
}
