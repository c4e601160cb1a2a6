/*
 * Builds an upgrade zone from inline JSON and checks when, how much and how often a unit standing
 * in it pays for the next facility level. The fixture listens to OnFacilityUpgradeProgress and
 * keeps a snapshot per event, so the tests read amounts and frame gaps from `payments`. A typical
 * payment test funds the wallet, builds the zone, lets a unit start outside, moves it in and steps
 * frames. The second fixture hands the zone objects that show and hide by level, and raises the
 * level straight in the model.
 */
#include "FacilityTestWorld.h"

#include "game/facilities/FacilityUpgradeMoneyAdd.h"
#include "game/facilities/FacilityUpgradeZone.h"
#include "game/model/ProgressionModel.h"
#include "game/render/UpgradeVfxSetup.h"

#include "engine/core/Time.h"

#include <string>
#include <vector>

namespace game::facilitytest {
namespace {

// The trigger built in MakeZone is 2 units wide, so it ends 1 unit from its centre: x = 10 is well
// clear of it, and the origin is its middle.
constexpr glm::vec3 Outside{10, 0, 0};
constexpr glm::vec3 Inside{0, 0, 0};

class FacilityUpgradeZoneTest : public FacilityTest {
protected:
    void SetUp() override {
        FacilityTest::SetUp();
        Maps()->OnFacilityUpgradeProgress.Add(this, [this](eFacility facility) {
            // Progress and level are read inside the callback, because by the time a test looks at
            // them the facility may be several payments or a level further on.
            const Facility& f = *FacilityOf(facility);
            payments.push_back({engine::Time::frameCount(), f.Data().UpgradeProgress, f.Level()});
        });
    }
    void TearDown() override {
        // The listener captured `this`, so it is taken off before the base teardown runs.
        Maps()->OnFacilityUpgradeProgress.RemoveAll(this);
        FacilityTest::TearDown();
    }

    // `pieces` is raw JSON pasted in as the value of UpgradableObjects, so it has to be a complete
    // array. The "#" references name children by their id, and P1 to P4 are the corners of a 4 by
    // 4 square around the 2 by 2 trigger.
    FacilityUpgradeZone* MakeZone(eFacility facility, const std::string& pieces = "[]") {
        engine::Object* obj = Build(
            R"({"name": "Upgrade", "components": [
            {"type": "BoxCollider", "IsTrigger": true, "Size": [2, 1, 2]},
            {"type": "FacilityUpgradeZone", "Facility": ")" +
            std::string(ToString(facility)) +
            R"(", "UpgradeParticles": "#flights", "UpgradeVfx": "#vfx", "UpgradableObjects": )" +
            pieces + R"(}],
            "children": [
                {"name": "Flights", "id": "flights", "components": [{"type": "FacilityUpgradeMoneyAdd"}]},
                {"name": "Vfx", "id": "vfx", "components": [{"type": "UpgradeVfxSetup",
                    "WallPoints": ["#p1", "#p2", "#p3", "#p4"]}], "children": [
                    {"name": "P1", "id": "p1", "position": [-2, 0, -2]},
                    {"name": "P2", "id": "p2", "position": [2, 0, -2]},
                    {"name": "P3", "id": "p3", "position": [2, 0, 2]},
                    {"name": "P4", "id": "p4", "position": [-2, 0, 2]}]}]})");
        return obj->GetComponent<FacilityUpgradeZone>();
    }
    // The unit gets two frames outside the trigger first, so that a later Place is a real entry by
    // a unit that is already running.
    Unit* ReadyUnit() {
        Unit* unit = MakeUnit(eUnit::Player, Outside);
        Step(2);
        return unit;
    }
    void Fund(double dollars) { Get<StorageModel>()->Add(eStorageItem::Dollars, dollars); }
    // Steps until the facility has the level, at most `limit` frames; the frames it took.
    int StepUntilLevel(eFacility facility, int level, int limit = 600) {
        // Frames count from 1, so a positive result means the level was reached, and -1 that the
        // limit ran out first. Stepping stops on the very frame of the level-up, which lets
        // callers check what happens at that moment.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (FacilityOf(facility)->Level() >= level) return frame;
        }
        return -1;
    }
    struct Payment {
        int64_t Frame;
        double Progress;
        int32_t Level;
    };
    std::vector<Payment> payments;
};

TEST_F(FacilityUpgradeZoneTest,
       APriceOf1000Pays50ATickAndLevelsUpAboutTwoAndAQuarterSecondsAfterStandingStill) {
    Fund(5000);
    MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    const int frames = StepUntilLevel(Area, 2);
    ASSERT_GT(frames, 0);
    ASSERT_EQ(payments.size(), 20u);
    // The loop stops one short: payments 1 to 19 must read 50, 100 and so on up to 950, while the
    // 20th completes the level and its progress is not compared.
    for (size_t i = 0; i + 1 < payments.size(); ++i)
        EXPECT_DOUBLE_EQ(payments[i].Progress, 50.0 * (i + 1)) << i;
    EXPECT_EQ(Dollars(), 4000.0);
    const double seconds = frames * FRAME;
    // The delay for standing still is 0.25 s, which leaves 2.0 s for 20 payments, or 0.1 s each.
    // The upper bound gives room for frame rounding and for the entry to be noticed.
    EXPECT_GE(seconds, 2.25);
    EXPECT_LE(seconds, 2.7);
}

TEST_F(FacilityUpgradeZoneTest, APriceOf60PaysTheMinimalTickPriceTwelveTimes) {
    Fund(500);
    MakeZone(Living);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    ASSERT_GT(StepUntilLevel(Living, 2), 0);
    // A twentieth of 60 would be 3, but the first payment is 5, so 60 / 5 = 12 payments are
    // enough, and 500 - 60 leaves 440 in the wallet.
    EXPECT_EQ(payments.size(), 12u);
    EXPECT_DOUBLE_EQ(payments[0].Progress, 5.0);
    EXPECT_EQ(Dollars(), 440.0);
}

TEST_F(FacilityUpgradeZoneTest, AfterALevelUpPaymentPausesASecondAndGoesOnAtTheNewLevelsRate) {
    Fund(5000);
    MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    ASSERT_GT(StepUntilLevel(Area, 2), 0);
    // The newest payment at this point is the one that bought level 2, so its frame marks the
    // start of the pause.
    const int64_t levelUp = payments.back().Frame;
    Step(120);
    // Index 20 is read next, the first payment after the 20 that bought the level, so the list has
    // to reach that far.
    ASSERT_GT(payments.size(), 21u);
    const Payment& next = payments[20];
    EXPECT_EQ(next.Level, 2);
    // Progress counts from zero again at the new level, so the first payment shows its own size:
    // 100 now, where it was 50 at level 1.
    EXPECT_DOUBLE_EQ(next.Progress, 100.0);
    const double pause = (next.Frame - levelUp) * FRAME;
    EXPECT_GE(pause, 1.0);
    EXPECT_LE(pause, 1.2);
}

TEST_F(FacilityUpgradeZoneTest, TheLastTickPaysOnlyWhatIsLeftAndAPoorWalletPaysAllItHas) {
    // Of the price of 1000 only 20 is left, less than the usual 50. The wallet holds 13, so the
    // payment shrinks again to 13 and progress becomes 993.
    Maps()->GetFacilityData(Area)->UpgradeProgress = 980;
    Fund(13);
    MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    // This is long enough for more than one tick, yet only one payment is recorded, because an
    // empty wallet makes the later ticks silent.
    Step(40);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_DOUBLE_EQ(payments[0].Progress, 993.0);
    EXPECT_EQ(Dollars(), 0.0);
    Fund(100);
    ASSERT_GT(StepUntilLevel(Area, 2), 0);
    // Only the missing 7 is taken from the new 100, although a full tick would be 50.
    EXPECT_EQ(Dollars(), 93.0);
}

TEST_F(FacilityUpgradeZoneTest, WithoutMoneyATickTakesNothingAndTellsNoOne) {
    MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step(120);
    EXPECT_TRUE(payments.empty());
    // The unit's brain must stay uninformed as well, not just the listeners of the model.
    EXPECT_TRUE(BrainOf(*unit).Payments.empty());
}

TEST_F(FacilityUpgradeZoneTest, WalkingHoldsPaymentBackAndStandingStillAgainCostsTheDelay) {
    Fund(5000);
    FacilityUpgradeZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    // The flag is set before the unit enters, so there is no frame in which it stands still inside
    // the zone.
    MoveOf(*unit).Moving = true;
    Place(*unit, Inside);
    Step(60);
    EXPECT_TRUE(payments.empty());
    // While the unit walks the timer stays at its full 0.25 s, so none of the 60 frames counts
    // towards the delay.
    EXPECT_FLOAT_EQ(zone->UpgradeDelayTimer(), 0.25f);
    MoveOf(*unit).Moving = false;
    // 14 frames are still within the delay, and the next 12 cover its end and the first tick, but
    // not a second one.
    Step(14);
    EXPECT_TRUE(payments.empty());
    Step(12);
    EXPECT_EQ(payments.size(), 1u);
}

TEST_F(FacilityUpgradeZoneTest, AnOpenWindowFreezesBothTimers) {
    Fund(5000);
    FacilityUpgradeZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    // A few frames let the delay start but not finish, so the window opens in the middle of it.
    Step(5);
    auto windows = Get<WindowsService>();
    ASSERT_TRUE(windows->RequestWindow(std::make_shared<FacilityTestWindowRequest>()));
    const float delay = zone->UpgradeDelayTimer();
    EXPECT_GT(delay, 0.0f);
    Step(120);
    // Exact equality is meant: a frozen timer is not touched, so not even rounding may change it.
    EXPECT_EQ(zone->UpgradeDelayTimer(), delay);
    EXPECT_TRUE(payments.empty());
    ASSERT_TRUE(windows->CloseWindow<FacilityTestWindow>());
    Step(30);
    // Payments are running by now, so the second window tests the pause between ticks, where the
    // first one tested the delay.
    const size_t paid = payments.size();
    EXPECT_GE(paid, 1u);
    ASSERT_TRUE(windows->RequestWindow(std::make_shared<FacilityTestWindowRequest>()));
    Step(120);
    EXPECT_EQ(payments.size(), paid);
    windows->CloseWindow<FacilityTestWindow>();
}

TEST_F(FacilityUpgradeZoneTest, ThePayerIsToldWhenItPaysAndWhenItLeaves) {
    Fund(5000);
    FacilityUpgradeZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step(30);
    Place(*unit, Outside);
    Step();
    const auto& reports = BrainOf(*unit).Payments;
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front().Zone, zone);
    EXPECT_TRUE(reports.front().Inside);
    // Leaving adds a closing report, so the newest entry says the unit is no longer inside while
    // the first still shows it paying.
    EXPECT_FALSE(reports.back().Inside);
    EXPECT_FALSE(zone->IsTickRunning());
}

TEST_F(FacilityUpgradeZoneTest, ALevelUpDispatchesTheNewLevelsExperienceAndPlaysTheEffectOnce) {
    std::vector<FacilityUpgradeArgs> seen;
    Get<MapsModel>()->OnFacilityUpgradeFinished.Add(
        this, [&seen](FacilityUpgradeArgs a) { seen.push_back(a); });
    Fund(5000);
    FacilityUpgradeZone* zone = MakeZone(Area);
    zone->transform().SetPosition({0, 0, 0});
    auto* vfx = zone->object().transform().Find("Vfx")->object().GetComponent<UpgradeVfxSetup>();
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    EXPECT_FALSE(vfx->IsPlaying());
    ASSERT_GT(StepUntilLevel(Area, 2), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].XP, 25.0);
    EXPECT_EQ(seen[0].Origin, glm::vec3(0.0f));
    EXPECT_TRUE(vfx->IsPlaying());
    // StepUntilLevel returned on the frame of the level-up, so an effect started by it can have
    // played for about one frame at most.
    EXPECT_LT(vfx->PlayTime(), 0.02f);
    EXPECT_EQ(Get<ProgressionModel>()->CurrentXp(), 25.0);
    // The listener writes to the local `seen`, so it must be gone before that vector goes out of
    // scope.
    Get<MapsModel>()->OnFacilityUpgradeFinished.RemoveAll(this);
}

TEST_F(FacilityUpgradeZoneTest, EveryPaymentFliesNotesFromThePayerIntoTheZone) {
    Fund(5000);
    FacilityUpgradeZone* zone = MakeZone(Area);
    auto* flights = zone->object()
                        .transform()
                        .Find("Flights")
                        ->object()
                        .GetComponent<FacilityUpgradeMoneyAdd>();
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step(30);
    ASSERT_GE(payments.size(), 1u);
    EXPECT_GT(flights->Flights().Count(), 0u);
}

TEST_F(FacilityUpgradeZoneTest, AtTheTopLevelEnteringOnlyRegistersTheUnit) {
    // Level 4 is set before the zone is built, so it never sees a level that can still be bought,
    // even though the wallet is full.
    Maps()->GetFacilityData(Area)->FacilityLevel = 4;
    Fund(5000);
    FacilityUpgradeZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step(60);
    EXPECT_EQ(zone->UnitsInRangeCount(), 1u);
    EXPECT_FALSE(zone->IsTickRunning());
    EXPECT_TRUE(payments.empty());
}

TEST_F(FacilityUpgradeZoneTest, AZoneBelowItsUnlockLevelIsInactiveUntilTheLevelUp) {
    FacilityUpgradeZone* zone = MakeZone(Food);
    Step();
    EXPECT_FALSE(zone->object().activeSelf());
    Get<ProgressionModel>()->AddXp(100);
    // No Step lies between the experience and this check: the zone is switched on during AddXp
    // itself, at scale zero, and grows to full size over the next frames.
    EXPECT_TRUE(zone->object().activeSelf());
    EXPECT_EQ(zone->transform().localScale(), glm::vec3(0.0f));
    Step(20);
    EXPECT_EQ(zone->transform().localScale(), glm::vec3(1.0f));
}

class LevelPiecesTest : public FacilityUpgradeZoneTest {
protected:
    // Two pieces under a holder, both inactive as a template authors them.
    FacilityUpgradeZone* MakeWithPieces(const std::string& sets) {
        holder = Build(R"({"name": "Pieces", "children": [
            {"name": "A", "active": false}, {"name": "B", "active": false}]})");
        a = &holder->transform().Find("A")->object();
        b = &holder->transform().Find("B")->object();
        FacilityUpgradeZone* zone = MakeZone(Area);
        std::vector<FacilityUpgradeZone::LevelObjectSet> parsed;
        // A piece shows from `required` up to, but not including, `hide`; a `hide` of -1 means it
        // is not hidden again.
        auto set = [&](engine::Object* obj, int32_t required, int32_t hide) {
            parsed.push_back({obj->ref(), required, hide});
        };
        if (sets == "A2-4") set(a, 2, 4);
        if (sets == "A1-2 B2") {
            set(a, 1, 2);
            set(b, 2, -1);
        }
        // The sets refer to the live objects found above and go in before the test takes its first
        // step.
        zone->SetUpgradableObjects(std::move(parsed));
        return zone;
    }
    // Pays the whole remainder in one go through the model, so no unit, wallet or timer is
    // involved.
    void LevelUp() { Maps()->TickFacilityUpgrade(Area, FacilityOf(Area)->UpgradeMoneyLeft()); }

    engine::Object* holder = nullptr;
    engine::Object* a = nullptr;
    engine::Object* b = nullptr;
};

TEST_F(LevelPiecesTest, APieceFromLevelTwoHiddenAgainFromLevelFourIsVisibleAtTwoAndThreeOnly) {
    MakeWithPieces("A2-4");
    Step(30);
    // The first entry is level 1, followed by levels 2, 3 and 4, each read after 40 frames so that
    // the pop and shrink animations have ended.
    std::vector<bool> visible{a->activeSelf()};
    for (int level = 2; level <= 4; ++level) {
        LevelUp();
        Step(40);
        visible.push_back(a->activeSelf());
    }
    EXPECT_EQ(visible, (std::vector<bool>{false, true, true, false}));
}

TEST_F(LevelPiecesTest, PiecesWhoseLevelIsReachedPopInAtStart) {
    Maps()->GetFacilityData(Area)->FacilityLevel = 3;
    MakeWithPieces("A2-4");
    Step();
    EXPECT_TRUE(a->activeSelf());
    // The piece is switched on at once but starts small, so after one frame it is active and not
    // yet full size.
    EXPECT_LT(a->transform().localScale().x, 1.0f);
    Step(40);
    EXPECT_EQ(a->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(LevelPiecesTest, ANewPieceShowsOnlyOnceThePieceItReplacesHasShrunkAway) {
    MakeWithPieces("A1-2 B2");
    Step(30);
    ASSERT_TRUE(a->activeSelf());
    ASSERT_FALSE(b->activeSelf());
    LevelUp();
    // Five frames fall inside the shrinking of A, when A is still active and B has to wait for it.
    Step(5);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    Step(30);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(LevelPiecesTest, AnActivePieceBelowItsLevelIsHiddenAtOnce) {
    MakeWithPieces("A2-4");
    // The piece is switched on by hand at level 1, below its level 2. One frame must be enough to
    // hide it, with no shrinking first.
    a->SetActive(true);
    Step();
    EXPECT_FALSE(a->activeSelf());
}

}  // namespace
}  // namespace game::facilitytest
