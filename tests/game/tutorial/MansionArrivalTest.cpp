/*
 * Runs the Mansion arrival walk under awkward conditions: markers missing, a walk that makes no
 * headway, a busy player, and a sequence already held by another step. The step is expected to
 * complete all the same and to give the camera follow back exactly once. The fixture sets the flow
 * and counts the resets; a test then makes the player, spawns markers, calls Arrive and
 * CheckTutorials in that order, and steps the world.
 */
#include "game/tutorial/TestPlayerBrain.h"
#include "game/tutorial/TutorialTestWorld.h"

#include "game/core/Signals.h"
#include "game/model/MapsModel.h"
#include "game/tutorial/S3_MansionFirstSpawn.h"
#include "game/units/AUnitBrain.h"
#include "game/units/IInteractionZone.h"
#include "game/units/Unit.h"
#include "game/units/UnitMove.h"
#include "game/units/UnitStats.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>
#include <string>

using namespace game;
using namespace game::testing;

namespace {

// A walk that never gets anywhere, as against a wall.
class BlockedMove : public UnitMove {
protected:
    // The position stays as it is while the move still counts as running, so the walk can end only
    // through the time bound that the step puts on it.
    void MoveBy(const glm::vec3&) override {}
};

// The defaults describe the full, unhindered arrival, so a case names only what differs.
// Designated initialisers must follow the order of the fields here.
struct ArrivalCase {
    std::string name;
    bool building = true;
    bool cash = true;
    bool finish = true;
    bool blocked = false;
    // Where the walk leaves the player: 0 spawn, 1 building, 2 cash.
    int endsAt = 2;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// ArrivalCase. Failures then show the name of the case and not its raw bytes.
void PrintTo(const ArrivalCase& c, std::ostream* out) {
    *out << c.name;
}

const glm::vec3 SPAWN{0, 0, 0};
const glm::vec3 BUILDING{4, 0, 0};
const glm::vec3 CASH{4, 0, 3};

class MansionArrivalTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Tutorial()->TUTOR_FLOW = {
            TutorialFlowEntry::Of<S3_MansionFirstSpawn>(eTutorialSteps::s3_mansion_introduction)};
        int* count = &resets;
        game.Get<PlayerFollowResetSignal>()->AddListener(this, [count] { ++*count; });
    }
    Unit* MakePlayer(bool blocked) {
        engine::Object* object = game.world.CreateObject("Player");
        object->transform().SetPosition(SPAWN);
        brain = object->AddComponent<TestPlayerBrain>();
        object->AddComponent<UnitStats>();
        if (blocked) {
            object->AddComponent<BlockedMove>();
        } else {
            object->AddComponent<UnitMove>();
        }
        Unit* unit = object->AddComponent<Unit>();
        unit->SetUnitType(eUnit::Player);
        game.Step();
        return unit;
    }
    // The active map, its data and the loaded map are all set before the signal goes out, so a
    // listener that asks the model during the dispatch finds the Mansion.
    void Arrive() {
        auto maps = game.Get<MapsModel>();
        maps->SetActiveMap(eMap::Mansion);
        maps->UpdateCurrentMapDataToNext();
        maps->SetLoadedMap(eMap::Mansion);
        game.Get<MapLoadedSignal>()->Dispatch(eMap::Mansion);
    }
    bool Completed() {
        return game.Tutorial()->IsCompleted(eTutorialSteps::s3_mansion_introduction);
    }

    TutorialTestWorld game;
    TestPlayerBrain* brain = nullptr;
    int resets = 0;
};

class MansionArrivalMarkersTest : public MansionArrivalTest,
                                  public ::testing::WithParamInterface<ArrivalCase> {};

// Holds the sequence in place of another step's camera shot.
class HoldingStep : public ATutorialStep {
public:
    // Empty, so this step neither finishes nor lets go of the sequence by itself.
    void InitStep() override {}
};

}  // namespace

TEST_P(MansionArrivalMarkersTest, TheWalkEndsGivesTheCameraBackOnceAndFreesTheSequence) {
    const ArrivalCase& c = GetParam();
    Unit* player = MakePlayer(c.blocked);
    int triggered = 0;
    if (c.building) {
        TutorialMarker* marker =
            game.SpawnMarker(eTutorialMarkers::masnion_first_start_facility_1, BUILDING);
        marker->OnTriggered.Add(this, [&triggered] { ++triggered; });
    }
    if (c.cash) game.SpawnMarker(eTutorialMarkers::masnion_first_start_cash, CASH);
    if (c.finish) game.SpawnMarker(eTutorialMarkers::masnion_first_start_finish, {0, 0, 3});
    Arrive();
    game.Tutorial()->CheckTutorials();
    EXPECT_TRUE(game.Tutorial()->HasActiveSequence());

    // Three missed markers and two blocked walks are the longest way through.
    const int frames = game.StepUntil([&] { return Completed(); }, 60 * 30);
    ASSERT_TRUE(Completed()) << frames;
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(game.Tutorial()->HasActiveSequence());
    EXPECT_FALSE(player->IsInInteraction());
    // Blocked walks count too: the building is triggered once if its marker exists, whether the
    // player walked there or was put there.
    EXPECT_EQ(triggered, c.building ? 1 : 0);
    const glm::vec3 ends[] = {SPAWN, BUILDING, CASH};
    EXPECT_NEAR(glm::distance(player->UnitPosition(), ends[c.endsAt]), 0.0f, 0.02f);
    // A blocked move never arrives, so it must have been stopped when its bound ran out.
    EXPECT_FALSE(player->object().GetComponent<UnitMove>()->IsMoving());
}

// A missing marker drops only its own leg: without the building the player still gets to the cash,
// and without the cash he stays at the building. The finish marker makes no difference to where he
// ends. Blocked cases have the same end points as the free ones.
INSTANTIATE_TEST_SUITE_P(
    Markers, MansionArrivalMarkersTest,
    ::testing::Values(
        ArrivalCase{.name = "AllMarkers"},
        ArrivalCase{.name = "NoBuildingMarker", .building = false},
        ArrivalCase{.name = "NoCashMarker", .cash = false, .endsAt = 1},
        ArrivalCase{.name = "NoFinishMarker", .finish = false},
        ArrivalCase{
            .name = "NoMarkers", .building = false, .cash = false, .finish = false, .endsAt = 0},
        ArrivalCase{.name = "BlockedPaths", .blocked = true},
        ArrivalCase{.name = "BlockedWithoutCash", .cash = false, .blocked = true, .endsAt = 1}),
    [](const auto& info) { return testing_support::NameText(info.param.name); });

TEST_F(MansionArrivalTest, ABlockedWalkIsCutOffAtItsBoundAndTheWalkGoesOn) {
    Unit* player = MakePlayer(true);
    game.SpawnMarker(eTutorialMarkers::masnion_first_start_facility_1, BUILDING);
    game.SpawnMarker(eTutorialMarkers::masnion_first_start_cash, CASH);
    game.SpawnMarker(eTutorialMarkers::masnion_first_start_finish, {0, 0, 3});
    Arrive();
    game.Tutorial()->CheckTutorials();
    // 1.5 s before the offer, 0.5 s of camera, then the bound of a 4 m walk at 5 m/s.
    const float bound = S3_MansionFirstSpawn::WalkBound(4.0f, 5.0f, 1.0f);
    // A tenth of a second before the bound the player is still at the spawn with his move running.
    // The next 0.2 s pass the bound, and he stands at the building without having walked. The leg
    // to the cash is still to come, so the step is not complete.
    game.StepSeconds(1.5 + 0.5 + bound - 0.1);
    EXPECT_NEAR(glm::distance(player->UnitPosition(), SPAWN), 0.0f, 0.02f);
    EXPECT_TRUE(player->object().GetComponent<UnitMove>()->IsMoving());
    game.StepSeconds(0.2);
    EXPECT_NEAR(glm::distance(player->UnitPosition(), BUILDING), 0.0f, 0.02f);
    EXPECT_FALSE(Completed());
}

TEST_F(MansionArrivalTest, APlayerBusyWhenTheWalkIsOfferedStillGetsTheCameraBack) {
    MakePlayer(false);
    brain->busy = true;
    game.SpawnMarker(eTutorialMarkers::masnion_first_start_facility_1, BUILDING);
    Arrive();
    game.Tutorial()->CheckTutorials();
    game.StepSeconds(3);
    EXPECT_FALSE(Completed());
    EXPECT_EQ(resets, 0);
    brain->busy = false;
    // The 4 m to the building take 0.8 s at 5 m/s, so completing within two frames means the walk
    // was passed over while the reset was still sent.
    game.Step(2);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(game.Tutorial()->HasActiveSequence());
}

TEST_F(MansionArrivalTest, AnotherStepsShotDoesNotHoldTheArrivalBack) {
    MakePlayer(false);
    game.SpawnMarker(eTutorialMarkers::masnion_first_start_facility_1, BUILDING);
    game.SpawnMarker(eTutorialMarkers::masnion_first_start_cash, CASH);
    game.SpawnMarker(eTutorialMarkers::masnion_first_start_finish, {0, 0, 3});
    // Kept in a shared_ptr for the whole test because the model is handed only a raw pointer.
    auto other = std::make_shared<HoldingStep>();
    game.Tutorial()->SetAsCurrentSequence(other.get());
    Arrive();
    game.Tutorial()->CheckTutorials();
    game.StepUntil([&] { return Completed(); }, 60 * 15);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(resets, 1);
    // The walk never held the sequence, so it leaves the other step's hold alone.
    EXPECT_TRUE(game.Tutorial()->HasActiveSequence());
}
