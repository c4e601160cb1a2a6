/*
 * Runs the shipped bakery template in a test world and checks that the cakes on the plates, the
 * stored income and the baking cycle stay in step. The fixture registers the facility's numbers,
 * builds the template and finds its processing zone; tests then move the player to the oven or
 * away and step the frames. Baking raises the stored count, taking a cake lowers it and pays, and
 * full plates halt the cycle until one is free. The last test gives the loader a malformed
 * template.
 */
#include "../facilities/FacilityTestWorld.h"

#include "engine/data/Templates.h"
#include "game/facilities/bakery/BakeryProcessingZone.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace game::facilitytest {
namespace {

constexpr eFacility Bakery = eFacility::Flat_Production_Bakery;

// The shipped bakery template with a one-second cake worth 10.
class BakeryTemplateTest : public FacilityTest {
protected:
    void SetUp() override {
        FacilityInfo info = MakeFacility(Bakery, eFacilityReward::Item, 1, 10, Static(100), 5);
        info.SelfComplete = selfComplete;
        // Added ahead of the base SetUp, so that the configs are complete when it runs.
        configs->Maps.Maps[0].Facilities.push_back(info);
        FacilityTest::SetUp();
        // The templates are copied into the run's own content folder, where a test can add a
        // broken one without touching the repository.
        std::filesystem::copy(RepositoryAssets() / "Templates", run->content() / "Templates",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        std::filesystem::create_directories(run->content() / "Templates" / "Test");
        engine::Templates::ClearCache();
        placed = Build(R"({"name": "Bakery", "template": "Facilities/Bakery/Bakery"})");
        ASSERT_NE(placed, nullptr);
        engine::Transform* t = placed->transform().Find("ProcessingZone");
        ASSERT_NE(t, nullptr);
        zone = t->object().GetComponent<BakeryProcessingZone>();
        ASSERT_NE(zone, nullptr);
        player = MakeUnit(eUnit::Player, {0, 0, 12});
        Step(2);
    }
    void Stand(bool inside) {
        Place(*player, inside ? zone->transform().position() : glm::vec3(0, 0, 12));
    }
    // Stands at the oven until `cakes` more cycles have finished (or the time is up).
    void Bake(int cakes) {
        Stand(true);
        // The goal counts on from the current total, so Bake works again after earlier cycles.
        const int target = FacilityOf(Bakery)->Data().ProcessingsTotal + cakes;
        // 600 frames are 10 s at 60 frames a second. Full plates stop the count, so Bake(6) on
        // four empty plates finishes four cakes and then runs to this limit.
        for (int i = 0; i < 600 && FacilityOf(Bakery)->Data().ProcessingsTotal < target; ++i)
            Step();
        Stand(false);
        Step(40);
    }
    int Stored() { return static_cast<int>(FacilityOf(Bakery)->IncomeStored()); }

    // The table counts cakes exactly, so there the oven stops the moment the player leaves.
    bool selfComplete = true;
    engine::Object* placed = nullptr;
    BakeryProcessingZone* zone = nullptr;
    Unit* player = nullptr;
};

struct CakeCase {
    const char* name;
    int bake;    // cycles baked first
    int takes;   // cakes the courier then asks for
    int rebake;  // cycles baked after the takes
    int shown;   // cakes on the plates at the end
};

class BakeryCakesTest : public BakeryTemplateTest, public ::testing::WithParamInterface<CakeCase> {
protected:
    // Set in the constructor because the inherited SetUp already reads the flag.
    BakeryCakesTest() { selfComplete = false; }
};

TEST_P(BakeryCakesTest, ShownCakesAlwaysEqualStoredCakes) {
    const CakeCase c = GetParam();
    if (c.bake) Bake(c.bake);
    glm::vec3 at;
    for (int i = 0; i < c.takes; ++i) {
        // Both values are read before the call, since a successful take changes them. In
        // BakeTakeTake the first take goes from 1 to 0 and pays 10; the second starts at 0,
        // returns false and pays nothing.
        const int before = zone->ShownCakes();
        const double dollars = Dollars();
        EXPECT_EQ(zone->TryTakeCake(at), before > 0) << i;
        // The count left is what was shown less the cake taken.
        EXPECT_EQ(FacilityOf(Bakery)->IncomeProps(), std::max(before - 1, 0)) << i;
        EXPECT_EQ(Dollars() - dollars, before > 0 ? 10.0 : 0.0) << i;
        Step(20);
    }
    if (c.rebake) Bake(c.rebake);
    // In FullTakeTwoBakeOne, 4 baked less 2 taken plus 1 baked again leaves 3.
    EXPECT_EQ(zone->ShownCakes(), c.shown);
    EXPECT_EQ(Stored(), c.shown);
    EXPECT_GE(FacilityOf(Bakery)->IncomeStored(), 0.0);
    EXPECT_LE(FacilityOf(Bakery)->IncomeProps(), zone->SlotsCount());
    EXPECT_EQ(zone->HasRoom(), c.shown < zone->SlotsCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, BakeryCakesTest,
                         ::testing::Values(CakeCase{"BakeOne", 1, 0, 0, 1},
                                           CakeCase{"BakeTakeTake", 1, 2, 0, 0},
                                           CakeCase{"TakeFromEmpty", 0, 1, 0, 0},
                                           CakeCase{"FullTakeTwoBakeOne", 4, 2, 1, 3},
                                           CakeCase{"FullStaysFull", 6, 0, 0, 4},
                                           CakeCase{"FullTakeOne", 4, 1, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BakeryTemplateTest, FullPlatesStopTheCycleAndTheRoutineEndsOnceThePlayerLeaves) {
    Bake(4);
    Stand(true);
    Step(2);
    ASSERT_FALSE(zone->HasRoom());
    EXPECT_FALSE(zone->IsServiceActive());
    const int total = FacilityOf(Bakery)->Data().ProcessingsTotal;
    // Two seconds are twice the length of a cycle, so one that was still running would have raised
    // the total.
    Step(120);
    EXPECT_EQ(FacilityOf(Bakery)->Data().ProcessingsTotal, total);
    EXPECT_EQ(FacilityOf(Bakery)->ProcessingProgress(), 0.0f);
    Stand(false);
    Step(30);
    EXPECT_FALSE(zone->IsTickRunning());
    glm::vec3 at;
    ASSERT_TRUE(zone->TryTakeCake(at));
    // The player is away here: a free plate alone makes the service active again, with no frame in
    // between.
    EXPECT_TRUE(zone->IsServiceActive());
}

// The cake takes one second, so at 60 frames a second the checks fall roughly 0.05, 0.35, 0.75 and
// 0.85 of the way through. The steps add up to 3, 21, 45 and 51 frames, so changing one of them
// moves the later checks too.
TEST_F(BakeryTemplateTest, StagesFollowTheProgress) {
    Stand(true);
    Step(3);
    EXPECT_EQ(zone->Stage(), BakeryProcessingZone::CurrentStage::Preparation);
    Step(18);
    EXPECT_EQ(zone->Stage(), BakeryProcessingZone::CurrentStage::DoughtToOwen);
    Step(24);
    EXPECT_EQ(zone->Stage(), BakeryProcessingZone::CurrentStage::FinishBaking);
    Step(6);
    EXPECT_EQ(zone->Stage(), BakeryProcessingZone::CurrentStage::Reset);
}

TEST_F(BakeryTemplateTest, PlateAndCakeListsOfUnequalLengthDoNotLoad) {
    // Both orders of the keys are tried, so the check cannot depend on which list comes first in
    // the file.
    for (const char* order : {R"("Cakes": ["#c", "#c"], "Plates": ["#p"])",
                              R"("Plates": ["#p"], "Cakes": ["#c", "#c"])"}) {
        std::ofstream(run->content() / "Templates" / "Test" / "Broken.json")
            << R"({"name": "Broken", "children": [{"name": "C", "id": "c"},
                {"name": "P", "id": "p"}, {"name": "Zone", "components": [
                {"type": "BakeryProcessingZone", )"
            << order << "}]}]}";
        // Both passes write to the same path; without clearing, the second could be answered from
        // the cache.
        engine::Templates::ClearCache();
        std::string error;
        EXPECT_EQ(engine::Templates::Build("Test/Broken", nullptr, nullptr, error), nullptr);
        // The message has to lead to the mistake, so it must name the template, the object and
        // both lists.
        for (const char* word : {"Broken", "Zone", "Plates", "Cakes"})
            EXPECT_NE(error.find(word), std::string::npos) << word << ": " << error;
    }
}

}  // namespace
}  // namespace game::facilitytest
