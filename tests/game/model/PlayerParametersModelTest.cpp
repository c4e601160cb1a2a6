/*
 * Checks how the two player needs, happiness and hunger, fill up, run down, refill and get stored.
 * A test acts through the model or a map-load signal and then looks at the save record, which the
 * model shares, so values written to the record directly also steer the model. Time passes by
 * stepping frames, 60 to a second.
 */
#include "game/model/PlayerParametersModel.h"

#include "game/core/Signals.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/storage/LocalStorageService.h"
#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

class PlayerParametersModelTest : public ::testing::Test {
protected:
    std::shared_ptr<PlayerParametersModel> Needs() { return run.Get<PlayerParametersModel>(); }
    PlayerParametersModelSave& Save() {
        return *run.Get<LocalStorageService>()->Get<PlayerParametersModelSave>();
    }
    // Needs run down after a map load, and the map decides which ones are active, so tests of the
    // run-down send this signal before stepping frames.
    void LoadMap(eMap map) { run.Get<MapLoadedSignal>()->Dispatch(map); }
    GameTestWorld run;
};

}  // namespace

TEST_F(PlayerParametersModelTest, NewRecordStartsWithFullNeeds) {
    // The record's constructor leaves both needs at -2 and the model fills them, so it is fetched
    // before the record is read.
    Needs();
    EXPECT_EQ(Save().PlayerHappiness, 60.0f);
    EXPECT_EQ(Save().PlayerHunger, 30.0f);
    EXPECT_EQ(Needs()->GetPlayerParamValue(ePlayerParam::Happiness), 1.0f);
}

TEST_F(PlayerParametersModelTest, NeedsDoNotRunDownBeforeAMapLoads) {
    Needs();
    run.Step(120);
    EXPECT_EQ(Save().PlayerHappiness, 60.0f);
    EXPECT_EQ(Save().PlayerHunger, 30.0f);
}

TEST_F(PlayerParametersModelTest, OnlyActiveNeedsRunDownWithGameTime) {
    Needs();
    LoadMap(eMap::Mansion);
    run.Step(120);
    // 120 frames are two seconds and hunger loses one a second: 30 - 2 = 28. The tolerance absorbs
    // float rounding summed over the frames.
    EXPECT_NEAR(Save().PlayerHunger, 28.0f, 1e-3);
    EXPECT_EQ(Save().PlayerHappiness, 60.0f);
    EXPECT_TRUE(Needs()->IsPlayerParamActive(ePlayerParam::Hunger));
    EXPECT_FALSE(Needs()->IsPlayerParamActive(ePlayerParam::Happiness));
}

TEST_F(PlayerParametersModelTest, NeedStopsAtZero) {
    Needs();
    LoadMap(eMap::Flats);
    // Less than ten frames take away, so the subtraction has to be cut off at zero rather than go
    // negative.
    Save().PlayerHappiness = 0.01f;
    Save().PlayerHunger = 0;
    run.Step(10);
    EXPECT_EQ(Save().PlayerHappiness, 0.0f);
    EXPECT_EQ(Save().PlayerHunger, 0.0f);
}

TEST_F(PlayerParametersModelTest, FirstMapLoadKeepsSavedNeedsLaterLoadsRefillWithoutCounting) {
    // Written before the model is first fetched, so it meets a record that already has values and
    // must not fill it like a new one.
    Save().PlayerHappiness = 10;
    Save().PlayerHunger = 5;
    Needs();
    LoadMap(eMap::Flats);
    EXPECT_EQ(Save().PlayerHappiness, 10.0f);
    LoadMap(eMap::Mansion);
    EXPECT_EQ(Save().PlayerHappiness, 60.0f);
    EXPECT_EQ(Save().PlayerHunger, 30.0f);
    EXPECT_EQ(Save().PlayerHappinessRestoreCnt, 0);
}

TEST_F(PlayerParametersModelTest, RestoreWithCounterCountsAndReports) {
    std::vector<ePlayerParam> resets;
    Needs()->OnParamReset.Add(this, [&](ePlayerParam p) { resets.push_back(p); });
    Save().PlayerHunger = 1;
    Needs()->RestoreParam(ePlayerParam::Hunger, true);
    // An undefined parameter still raises the event but changes neither counter.
    Needs()->RestoreParam(ePlayerParam::Undefined, true);
    EXPECT_EQ(Save().PlayerHunger, 30.0f);
    EXPECT_EQ(Save().PlayerHungerRestoreCnt, 1);
    EXPECT_EQ(Save().PlayerHappinessRestoreCnt, 0);
    EXPECT_EQ(resets, (std::vector<ePlayerParam>{ePlayerParam::Hunger, ePlayerParam::Undefined}));
}

TEST_F(PlayerParametersModelTest, ValuesAndModifiers) {
    Save().PlayerHunger = 15;
    EXPECT_EQ(Needs()->GetPlayerParamValue(ePlayerParam::Hunger), 0.5f);
    EXPECT_EQ(Needs()->GetPlayerParamValue(ePlayerParam::Undefined), 1.0f);
    // The modifier falls more slowly than the value: 15 of 30 gives 0.5 as value but 0.75 as
    // modifier.
    EXPECT_FLOAT_EQ(Needs()->GetPlayerParamModifier(ePlayerParam::Hunger), 0.75f);
    EXPECT_EQ(Needs()->GetPlayerParamModifier(ePlayerParam::Happiness), 1.0f);
    EXPECT_EQ(Needs()->GetPlayerParamModifier(ePlayerParam::Undefined), 1.0f);
}

TEST_F(PlayerParametersModelTest, NeedsReachTheStoreOnlyThroughTheSaveAll) {
    Needs()->RestoreParam(ePlayerParam::Hunger, true);
    // A restore schedules no write of its own, so even two seconds of frames store nothing until
    // UpdateAll() runs.
    EXPECT_FALSE(Needs()->HasPendingSave());
    run.Step(120);
    EXPECT_EQ(run.Stored(PlayerParametersModelSave::Key), "");
    run.Get<LocalStorageService>()->UpdateAll();
    EXPECT_EQ(run.Stored(PlayerParametersModelSave::Key),
              R"({"PlayerHappiness":60.0,"PlayerHappinessRestoreCnt":0,"PlayerHunger":30.0,)"
              R"("PlayerHungerRestoreCnt":1,"FreshSave":false})");
}
