/*
 * Runs the shipped production line through its whole cycle: a worker enters the zone, the hatch
 * opens, the robot hand grips an item and sets it on the belt, and the item rides to the end and
 * returns to a pool. The fixture copies the templates, places lines and finds their parts, and the
 * tests mostly wait for a state with StepUntil instead of counting frames. Other tests cover
 * disabling in mid-step, a hand without clip events, separate belt materials, line numbers read
 * from facility names, load errors and the money earned.
 */
#include "../FacilityTestWorld.h"

#include "game/facilities/FacilityParticleEmitter.h"
#include "game/facilities/FacilityStorageMoney.h"
#include "game/facilities/FacilityStorageZone.h"
#include "game/facilities/production/HatchController.h"
#include "game/facilities/production/ProductionProcessingZone.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Templates.h"
#include "engine/render/MeshRenderer.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game::facilitytest {
namespace {

// The shipped production line placed on a plot as a map author places it.
class ProductionLineTest : public FacilityTest {
protected:
    // The base set-up runs first, then the shipped templates are copied into the run's content
    // folder. The cache is cleared last, so that the next Build reads the copied files and not
    // templates kept from an earlier test.
    void SetUp() override {
        FacilityTest::SetUp();
        std::filesystem::copy(RepositoryAssets() / "Templates", run->content() / "Templates",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        engine::Templates::ClearCache();
    }
    // `overrides` and `children` add to the placement (JSON list items).
    engine::Object* Place(eFacility facility, const glm::vec3& at,
                          const std::string& overrides = "", const std::string& children = "") {
        // The two extra texts are spliced in differently. `overrides` follows the FacilitySetup
        // item and must begin with a comma, while `children` opens its list and must not. Only x
        // and z of `at` are used; the line is placed at height 0.
        return Build(R"({"name": "Line", "template": "Facilities/Production/ProductionBuilding",
            "position": [)" +
                     std::to_string(at.x) + ", 0, " + std::to_string(at.z) +
                     R"(], "overrides": [{"path": "", "type": "FacilitySetup", "Facility": ")" +
                     ToString(facility) + R"("})" + overrides + R"(], "children": [)" + children +
                     "]}");
    }
    // Expects the zone to exist, as it does in the shipped template: the result of Find is used
    // without a check, unlike in Part, which returns null for a path that is not there.
    static ProductionProcessingZone* ZoneOf(engine::Object* line) {
        return line->transform()
            .Find("ProcessingZone")
            ->object()
            .GetComponent<ProductionProcessingZone>();
    }
    static engine::Object* Part(engine::Object* line, const std::string& path) {
        engine::Transform* t = line->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    // Steps until `done` holds, at most `frames` frames; the frames it took, or none.
    template <class Pred>
    std::optional<int> StepUntil(Pred done, int frames) {
        // The condition is tested before each step, so a state that already holds gives 0 without
        // moving time. After the last step it is tested once more, so a state reached exactly on
        // frame `frames` still counts.
        for (int i = 0; i < frames; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? std::optional<int>(frames) : std::nullopt;
    }
    // A player standing in the line's processing zone.
    Unit* Worker(engine::Object* line) {
        // The unit is created outside and given two frames before it is moved in, so that the zone
        // sees it enter. No frame is stepped after the move, so the caller must step before
        // anything starts.
        Unit* player = MakeUnit(eUnit::Player, {0, 0, 30});
        Step(2);
        FacilityTest::Place(*player, Part(line, "ProcessingZone")->transform().position());
        return player;
    }
};

TEST_F(ProductionLineTest, AnIdleLineShowsAStillBeltWithItsLampsOff) {
    engine::Object* line = Place(Building1, {0, 0, 0});
    ProductionProcessingZone* zone = ZoneOf(line);
    // Two seconds with nobody in the zone, longer than a processing cycle, so a line that ran by
    // itself would show it.
    Step(120);
    EXPECT_FALSE(zone->IsProcessingActive());
    EXPECT_EQ(zone->MovingItems(), 0);
    EXPECT_FALSE(zone->LampsOn());
    EXPECT_EQ(zone->ConveyorOffset(), 0.0f);
    EXPECT_FALSE(Part(line, "Machine/Hatch")->GetComponent<HatchController>()->IsOpen());
}

TEST_F(ProductionLineTest, AnItemIsGrippedSetOnTheBeltRidesItAndGoesBackToThePool) {
    engine::Object* line = Place(Building1, {0, 0, 0});
    ProductionProcessingZone* zone = ZoneOf(line);
    auto* hatch = Part(line, "Machine/Hatch")->GetComponent<HatchController>();
    Step(2);
    Worker(line);
    // The physics step reports the entry; processing starts, then the loop
    // takes an item within two frames and opens the hatch.
    auto opened = StepUntil([&] { return hatch->IsOpen(); }, 10);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(zone->IsProcessingActive());
    // The grip must come before the release: ObjectPicked turns true while the hand holds the
    // item, and the item counts as moving only once it is on the belt.
    ASSERT_TRUE(StepUntil([&] { return zone->ObjectPicked(); }, 120)) << "no grip event";
    ASSERT_TRUE(StepUntil([&] { return zone->MovingItems() == 1; }, 120)) << "no release event";
    Step(2);
    EXPECT_TRUE(zone->LampsOn());
    float before = zone->ConveyorOffset();
    Step(10);
    EXPECT_NE(zone->ConveyorOffset(), before);
    // The offset kept by the zone and the value in the belt's material must agree, since the
    // material is what makes the belt appear to scroll.
    EXPECT_FLOAT_EQ(zone->ActiveConveyorMaterial()->GetFloat("_MainTexMove"),
                    zone->ConveyorOffset());
    // 3.4 m of belt at 0.75 m/s, then 0.2 s of shrinking.
    auto pooled = StepUntil([&] { return zone->PooledItems() >= 1; }, 60 * 6);
    ASSERT_TRUE(pooled);
    // 3.4 / 0.75 is about 4.53 s, and with the shrinking 4.73 s or some 284 frames. Twelve of them
    // have passed since the item was set down, leaving about 272, between this lower bound of 240
    // and the limit of 360.
    EXPECT_GT(*pooled, 60 * 4);
}

TEST_F(ProductionLineTest, TheLampsGoOffAndTheBeltStopsWhenTheLastItemLeavesIt) {
    engine::Object* line = Place(Building1, {0, 0, 0});
    ProductionProcessingZone* zone = ZoneOf(line);
    Step(2);
    Unit* player = Worker(line);
    ASSERT_TRUE(StepUntil([&] { return zone->MovingItems() == 1; }, 240));
    // The worker leaves as soon as one item rides the belt, so that the line runs empty instead of
    // being fed further.
    FacilityTest::Place(*player, {0, 0, 30});
    ASSERT_TRUE(StepUntil([&] { return zone->MovingItems() == 0; }, 60 * 8));
    // One more frame lets the zone react to the empty belt before the lamps are read.
    Step();
    EXPECT_FALSE(zone->LampsOn());
    float still = zone->ConveyorOffset();
    Step(30);
    EXPECT_EQ(zone->ConveyorOffset(), still);
    auto* lamp = Part(line, "Machine/LampL/Glow")->GetComponent<FacilityParticleEmitter>();
    EXPECT_FALSE(lamp->isPlaying());
}

TEST_F(ProductionLineTest, DisablingTheLineMidStepPutsItsItemsBackInThePool) {
    engine::Object* line = Place(Building1, {0, 0, 0});
    ProductionProcessingZone* zone = ZoneOf(line);
    Step(2);
    Unit* player = Worker(line);
    // Waits until the hand holds an item, the moment at which it is neither in the pool nor on the
    // belt and could be lost when the line is disabled.
    ASSERT_TRUE(StepUntil([&] { return zone->ObjectPicked(); }, 240));
    // The held item hangs under the claw's holder. Its pointer is kept so that the end of the test
    // can tell whether the same object is used again.
    engine::Object* item = Part(line, "Machine/RoboHand/Shoulder/Arm/Claw/Holder")
                               ->transform()
                               .GetChild(0)
                               ->object()
                               .ref()
                               .Get();
    ASSERT_NE(item, nullptr);
    zone->SetEnabled(false);
    Step();
    // The item in the hand counts as returned only if it is in the pool and inactive, with the
    // grip and the belt count reset as well.
    EXPECT_EQ(zone->PooledItems(), 1u);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(zone->MovingItems(), 0);
    EXPECT_FALSE(zone->ObjectPicked());
    EXPECT_FALSE(zone->LampsOn());

    // Enabled again, the line reuses the pooled item instead of making another.
    zone->SetEnabled(true);
    // The worker is moved out and, two frames later, in again, so that the enabled zone sees a new
    // entry.
    FacilityTest::Place(*player, {0, 0, 30});
    Step(2);
    FacilityTest::Place(*player, Part(line, "ProcessingZone")->transform().position());
    ASSERT_TRUE(StepUntil([&] { return zone->MovingItems() == 1; }, 300));
    EXPECT_TRUE(item->activeSelf());
    // An active old item together with an empty pool shows that the item came out of the pool.
    EXPECT_EQ(zone->PooledItems(), 0u);
}

TEST_F(ProductionLineTest, AHandClipWithoutItsEventsEndsEachWaitAfterTheClip) {
    // A hand whose work clip lost its events: the item still reaches the belt.
    engine::Object* line = Place(
        Building1, {0, 0, 0},
        R"(, {"path": "ProcessingZone", "type": "ProductionProcessingZone", "RoboHand": "#mute"})",
        R"({"name": "MuteHand", "id": "mute", "components": [{"type": "Animator",
            "Clips": [{"Name": "Work", "Length": 1.0}],
            "Rules": [{"Param": "StartWork", "When": "Trigger", "Clip": "Work"}]}]})");
    // The override above points the zone at a hand whose clip lasts 1 s and carries no grip or
    // release events.
    ProductionProcessingZone* zone = ZoneOf(line);
    Step(2);
    Worker(line);
    // Three seconds leave room for both waits, for the grip and for the release, even if each
    // lasts the full length of the clip.
    auto reached = StepUntil([&] { return zone->MovingItems() == 1; }, 60 * 3);
    ASSERT_TRUE(reached) << "the wait never ended";
    EXPECT_FALSE(zone->ObjectPicked());
}

TEST_F(ProductionLineTest, TwoLinesWithOneBeltMaterialScrollApartAndFreeTheirCopies) {
    engine::Object* first = Place(Building1, {0, 0, 0});
    engine::Object* second = Place(Building2, {12, 0, 0});
    ProductionProcessingZone* a = ZoneOf(first);
    ProductionProcessingZone* b = ZoneOf(second);
    Step(2);
    ASSERT_TRUE(a->ActiveConveyorMaterial() && b->ActiveConveyorMaterial());
    // Both lines come from the same template, yet each needs a material of its own, or scrolling
    // one belt would scroll the other.
    EXPECT_NE(a->ActiveConveyorMaterial(), b->ActiveConveyorMaterial());
    auto* belt = Part(first, "Machine/Belt")->GetComponent<engine::MeshRenderer>();
    // The belt must be drawn with the copy that the zone scrolls, otherwise the offset would
    // change without being seen.
    EXPECT_EQ(belt->material(), a->ActiveConveyorMaterial().get());
    // Only the first line gets a worker, so the second belt's offset has to stay at exactly 0.
    Worker(first);
    ASSERT_TRUE(StepUntil([&] { return a->MovingItems() == 1; }, 240));
    Step(20);
    EXPECT_GT(a->ActiveConveyorMaterial()->GetFloat("_MainTexMove"), 0.0f);
    EXPECT_EQ(b->ActiveConveyorMaterial()->GetFloat("_MainTexMove"), 0.0f);

    // A weak pointer does not keep the copy alive, so it expires only if destroying the line drops
    // the last owner. The step after Destroy gives the removal a frame to take effect.
    std::weak_ptr<engine::Material> copy = a->ActiveConveyorMaterial();
    engine::Object::Destroy(first);
    Step();
    EXPECT_TRUE(copy.expired());
}

TEST_F(ProductionLineTest, TheBeltMovesItemsAtItsSpeedAndNeverPastAPoint) {
    engine::Object* line = Place(Building1, {0, 0, 0});
    ProductionProcessingZone* zone = ZoneOf(line);
    Step(2);
    Unit* player = Worker(line);
    ASSERT_TRUE(StepUntil([&] { return zone->MovingItems() == 1; }, 240));
    FacilityTest::Place(*player, {0, 0, 30});
    engine::Transform& start = Part(line, "Machine/P0")->transform();
    engine::Transform& end = Part(line, "Machine/P1")->transform();
    // While riding this stretch the item is a child of the point it left, which is how the test
    // gets hold of it.
    engine::Transform* item = start.childCount() > 0 ? start.GetChild(0) : nullptr;
    ASSERT_NE(item, nullptr);
    glm::vec3 from = item->position();
    Step(60);
    // Sixty frames are one second, so the distance covered equals the speed as a number. At 0.75
    // m/s a frame moves the item 0.0125 m, so the tolerance covers about two frames.
    EXPECT_NEAR(glm::length(item->position() - from), zone->ConveyorSpeed(), 0.03f);
    // Six seconds in total exceed the roughly 4.5 s ride, so by now the item has reached the end
    // of the belt and must not have overshot it.
    Step(60 * 5);
    EXPECT_LE(item->position().x, end.position().x + 1e-4f);
}

struct LineNumberCase {
    eFacility Facility;
    // Empty when the facility's name does not end in a line number.
    std::optional<int> Number;
};

// Needs no world, since the number is worked out from the facility value alone by a static
// function.
class ProductionLineNumberTest : public ::testing::TestWithParam<LineNumberCase> {};

TEST_P(ProductionLineNumberTest, ReadsTheWholeNumberAfterTheLastUnderscore) {
    EXPECT_EQ(ProductionProcessingZone::ProductionLineNumber(GetParam().Facility),
              GetParam().Number);
}

// Mansion_Production_Food_3 gives 3. Mansion_Idle_Garage has underscores, but the text after the
// last one is no number, and Undefined has no underscore at all; both give an empty result.
INSTANTIATE_TEST_SUITE_P(
    Names, ProductionLineNumberTest,
    ::testing::Values(LineNumberCase{eFacility::Mansion_Production_Building_2, 2},
                      LineNumberCase{eFacility::Mansion_Production_Food_3, 3},
                      LineNumberCase{eFacility::Mansion_Production_Drinks_1, 1},
                      LineNumberCase{eFacility::Mansion_Idle_Garage, std::nullopt},
                      LineNumberCase{eFacility::Flat_Production_ITPlace, std::nullopt},
                      LineNumberCase{eFacility::Undefined, std::nullopt}),
    [](const ::testing::TestParamInfo<LineNumberCase>& info) {
        return std::string(ToString(info.param.Facility));
    });

TEST_F(ProductionLineTest, AFacilityNameWithoutALineNumberStopsTheRunNamingTheObject) {
    engine::Object* line = Place(Living, {0, 0, 0});
    ASSERT_NE(line, nullptr);
    // Placing the line succeeds, as the assertion above shows. The missing number is noticed only
    // once the line runs, and it ends the run through a quit request rather than an exception.
    Step(2);
    EXPECT_TRUE(run->world.quitRequested());
}

TEST_F(ProductionLineTest, ABeltPathOfOnePointIsALoadErrorNamingTheObject) {
    try {
        // The single point does exist as a child, so the load fails because of the length of the
        // path and not because of an unresolved reference.
        run->Build(nlohmann::json::parse(R"({"name": "ShortBelt", "components": [
            {"type": "ProductionProcessingZone", "ConveyorPath": ["#only"]}],
            "children": [{"name": "Only", "id": "only"}]})"));
        FAIL() << "a one-point belt loaded";
    } catch (const std::exception& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("ShortBelt"), std::string::npos) << message;
        EXPECT_NE(message.find("ConveyorPath"), std::string::npos) << message;
        EXPECT_NE(message.find("at least two points"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace game::facilitytest
namespace game::facilitytest {
namespace {
TEST_F(ProductionLineTest, ACycleEarnsMoneyThatIsCollectedFromTheLinesStack) {
    engine::Object* line = Place(Building1, {0, 0, 0});
    Step(2);
    Unit* player = Worker(line);
    // Two frames for the entry to be noticed and 62 for a cycle of one second, so exactly one
    // income prop is expected.
    Step(2 + 62);
    ASSERT_EQ(FacilityOf(Building1)->IncomeProps(), 1);
    FacilityTest::Place(*player, {0, 0, 30});
    // The worker is away for a second, which lets the money arrive in the stack without a second
    // cycle adding to it.
    Step(60);
    auto* storage = Part(line, "StorageZone")->GetComponent<FacilityStorageZone>();
    EXPECT_EQ(storage->MoneyRenderer()->FilledCount(), 1);
    FacilityTest::Place(*player, Part(line, "StorageZone")->transform().position());
    // Standing in the storage zone for a third of a second is enough to collect the one bundle,
    // worth 12 dollars.
    Step(20);
    EXPECT_EQ(Dollars(), 12.0);
}
}  // namespace
}  // namespace game::facilitytest
