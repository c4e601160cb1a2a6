/*
 * Tests the money stack by itself, with no zone or trigger around it: laying out spots, cutting a
 * hole, filling, drawing and giving up bundles. A test builds the stack from JSON fields and calls
 * Init by hand, because Init works out the spots at the stack's current position and fills them
 * from the props the facility holds at that moment. Props added later reach the stack through
 * StoreIncome and a flight that needs stepped frames. TryCollect goes the other way and empties
 * the spots near a collector.
 */
#include "FacilityTestWorld.h"

#include "game/facilities/FacilityStorageMoney.h"
#include "game/facilities/MoneyBundleMesh.h"

#include "engine/render/RenderFrame.h"

#include <string>

namespace game::facilitytest {
namespace {

class FacilityStorageMoneyTest : public FacilityTest {
protected:
    // Pastes fields into the component's JSON right after the type and a comma, so it needs at
    // least one key and value pair, without outer braces or a trailing comma.
    FacilityStorageMoney* MakeStack(const std::string& fields) {
        engine::Object* obj =
            Build(R"({"name": "Stack", "components": [{"type": "FacilityStorageMoney", )" + fields +
                  "}]}");
        return obj->GetComponent<FacilityStorageMoney>();
    }
    // Writes the counters straight into the facility's data without running a cycle. The stack
    // takes them over at Init or at StoreIncome, so the order of the calls matters.
    void SetProps(eFacility facility, int32_t props, double income) {
        Maps()->GetFacilityData(facility)->IncomePropsCount = props;
        Maps()->GetFacilityData(facility)->IncomeStored = income;
    }
};

// The grid is centred on the stack along x and z, while y starts at its base: with two unit
// blocks, x is -0.5 or 0.5 and the layer centres are 0.5 and 1.5. z changes fastest and y slowest,
// and this order decides which spots fill first.
TEST_F(FacilityStorageMoneyTest, SpotsRunLayerByLayerThenAlongXThenAlongZ) {
    FacilityStorageMoney* stack =
        MakeStack(R"("GridSize": [2, 2, 2], "MoneyBlockSize": [1, 1, 1])");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    const std::vector<glm::vec3> expected = {
        {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f},
        {-0.5f, 1.5f, -0.5f}, {-0.5f, 1.5f, 0.5f}, {0.5f, 1.5f, -0.5f}, {0.5f, 1.5f, 0.5f},
    };
    ASSERT_EQ(stack->SpotPositions().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(stack->SpotPositions()[i], expected[i]) << i;
}

TEST_F(FacilityStorageMoneyTest, SpotsAreLaidOutAroundTheStacksWorldPosition) {
    FacilityStorageMoney* stack =
        MakeStack(R"("GridSize": [3, 1, 1], "MoneyBlockSize": [0.5, 0.2, 0.3])");
    // Must come before Init, which fixes the world positions. Spot 0 then has x = 10 - 0.5 and y =
    // 1 + 0.2 / 2.
    stack->transform().SetPosition({10, 1, -2});
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    ASSERT_EQ(stack->SpotPositions().size(), 3u);
    EXPECT_NEAR(glm::distance(stack->SpotPositions()[0], glm::vec3(9.5f, 1.1f, -2.0f)), 0.0f, 1e-5);
    EXPECT_NEAR(glm::distance(stack->SpotPositions()[2], glm::vec3(10.5f, 1.1f, -2.0f)), 0.0f,
                1e-5);
    // Made of the x and y offsets of spot 0: one block of 0.5 and half a block height, 0.1.
    // TryCollect takes this distance off the radius it is given.
    EXPECT_NEAR(stack->CenterToCornerDistance(), glm::length(glm::vec2(0.5f, 0.1f)), 1e-6);
}

TEST_F(FacilityStorageMoneyTest, ReverseXStartsAtTheOtherEndOfTheRow) {
    // Only x is mirrored: spots 0 and 1 share x = 1 and still run from z = -0.5 to 0.5.
    FacilityStorageMoney* stack =
        MakeStack(R"("GridSize": [3, 1, 2], "MoneyBlockSize": [1, 1, 1], "MoneyReverseX": true)");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    const auto spots = stack->SpotPositions();
    ASSERT_EQ(spots.size(), 6u);
    EXPECT_EQ(spots[0], glm::vec3(1.0f, 0.5f, -0.5f));
    EXPECT_EQ(spots[1], glm::vec3(1.0f, 0.5f, 0.5f));
    EXPECT_EQ(spots[2], glm::vec3(0.0f, 0.5f, -0.5f));
    EXPECT_EQ(spots[4], glm::vec3(-1.0f, 0.5f, -0.5f));
}

struct HoleCase {
    // Becomes part of the test's name through the lambda below, so GoogleTest needs it to be
    // unique and made of letters, digits or underscores.
    const char* Name;
    const char* Fields;
    // Cells left after the cut, not cells removed.
    int32_t Spots;
};

class FacilityStorageHoleTest : public FacilityStorageMoneyTest,
                                public ::testing::WithParamInterface<HoleCase> {};

TEST_P(FacilityStorageHoleTest, TheHoleTakesAwayTheCellsItCovers) {
    FacilityStorageMoney* stack = MakeStack(GetParam().Fields);
    // Asked before Init, so the count has to come from the grid fields alone. It must then agree
    // with the number of positions Init lays out.
    EXPECT_EQ(stack->TotalReservedSpots(), GetParam().Spots);
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    EXPECT_EQ(static_cast<int32_t>(stack->SpotPositions().size()), GetParam().Spots);
}

// The expected count is the grid's cells minus those under the hole: 27 - 1 = 26, 36 - 4 = 32, 16
// - 4 = 12, and 9 - 1 = 8 where just one cell of the hole lies inside the grid. A mask size
// without HasMask cuts nothing, and a side of zero leaves no spots.
INSTANTIATE_TEST_SUITE_P(
    Holes, FacilityStorageHoleTest,
    ::testing::Values(
        HoleCase{"NoMask", R"("GridSize": [3, 3, 3], "MaskGridSize": [1, 1, 1])", 27},
        HoleCase{"CentreCell",
                 R"("GridSize": [3, 3, 3], "HasMask": true, "MaskGridSize": [1, 1, 1])", 26},
        HoleCase{"Column", R"("GridSize": [3, 4, 3], "HasMask": true, "MaskGridSize": [1, 4, 1])",
                 32},
        HoleCase{
            "Shifted",
            R"("GridSize": [4, 1, 4], "HasMask": true, "MaskGridSize": [2, 1, 2], "MaskGridOffset": [1, 0, 1])",
            12},
        // Sticking out of the grid, the hole removes only the cells inside it.
        HoleCase{
            "PastTheEdge",
            R"("GridSize": [3, 1, 3], "HasMask": true, "MaskGridSize": [2, 1, 2], "MaskGridOffset": [2, 0, 2])",
            8},
        HoleCase{"EmptyGrid", R"("GridSize": [0, 3, 3])", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FacilityStorageMoneyTest, TheMiddleOfAMaskedGridStaysEmpty) {
    FacilityStorageMoney* stack = MakeStack(
        R"("GridSize": [3, 3, 3], "MoneyBlockSize": [1, 1, 1], "HasMask": true, "MaskGridSize": [1, 1, 1])");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    // The middle cell lies on the stack's axis in the second layer, so its centre is 1.5 blocks
    // up.
    for (const glm::vec3& spot : stack->SpotPositions())
        EXPECT_NE(spot, glm::vec3(0.0f, 1.5f, 0.0f));
}

TEST_F(FacilityStorageMoneyTest, AtStartUpTheFacilitysPropsFillTheFirstSpots) {
    // Set before Init, which fills spots 0 to 4 from these five props.
    SetProps(Area, 5, 100);
    FacilityStorageMoney* stack = MakeStack(R"("GridSize": [2, 2, 2])");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(stack->IsFilled(i), i < 5) << i;
    EXPECT_EQ(stack->ActiveObjects(), 5);
    EXPECT_EQ(stack->ActiveProps(), 5);
}

TEST_F(FacilityStorageMoneyTest, MorePropsThanSpotsFillTheWholeStack) {
    // 30 props against 2 * 1 * 2 = 4 spots: the filling has to stop at the last spot.
    SetProps(Area, 30, 100);
    FacilityStorageMoney* stack = MakeStack(R"("GridSize": [2, 1, 2])");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    EXPECT_EQ(stack->ActiveObjects(), 4);
}

TEST_F(FacilityStorageMoneyTest, TheStackIsOneInstancedDrawOfItsFilledSpots) {
    SetProps(Area, 6, 100);
    FacilityStorageMoney* stack = MakeStack(
        R"("GridSize": [3, 3, 3], "MoneyRotation": [0, 90, 0], "MoneyRenderScale": [2, 1, 1])");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    engine::RenderFrame frame;
    stack->Contribute(frame);
    ASSERT_EQ(frame.Instanced.size(), 1u);
    const engine::InstancedDraw& draw = frame.Instanced[0];
    EXPECT_EQ(draw.Mesh, &MoneyBundleMesh::Mesh());
    ASSERT_EQ(draw.Matrices.size(), 6u);
    // Six props fill spots 0 to 5, so matrix 5 belongs to spot 5. Column 3 of a matrix holds its
    // translation.
    EXPECT_EQ(glm::vec3(draw.Matrices[5][3]), stack->SpotPositions()[5]);
    // Turned a quarter about y and stretched along its own x: the long side lies along z.
    EXPECT_NEAR(std::abs(draw.Matrices[0][0].z), 2.0f, 1e-5);
}

TEST_F(FacilityStorageMoneyTest, AnEmptyStackDrawsNothing) {
    FacilityStorageMoney* stack = MakeStack(R"("GridSize": [3, 3, 3])");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    engine::RenderFrame frame;
    stack->Contribute(frame);
    // With no filled spots, no draw is added at all, rather than one with zero instances.
    EXPECT_TRUE(frame.Instanced.empty());
}

TEST_F(FacilityStorageMoneyTest, NewPropsAreShownOnlyWhenTheirFlightLands) {
    FacilityStorageMoney* stack = Build(R"({"name": "Stack", "components": [
        {"type": "FacilityStorageMoney", "GridSize": [3, 1, 1], "ParticlesStore": "#store"}],
        "children": [{"name": "Store", "id": "store", "components": [{"type": "FacilityStorageMoneyStore", "StartLifetime": 0.5}]}]})")
                                      ->GetComponent<FacilityStorageMoney>();
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    // Changed after Init, so StoreIncome finds two props that the stack has not counted yet.
    SetProps(Area, 2, 20);
    stack->StoreIncome({5, 0, 5});
    // Both bundles count at once, before either lands, so ActiveProps runs ahead of the filled
    // spots.
    EXPECT_EQ(stack->ActiveProps(), 2);
    // The first bundle shows at 0.5 - 0.08 = 0.42 s and the second at 0.495 s. At 1/60 s a frame,
    // 20 frames (0.33 s) show neither, 28 (0.47 s) the first and 32 (0.53 s) both.
    Step(20);
    EXPECT_FALSE(stack->IsFilled(0));
    // The second bundle leaves 0.075 s after the first; each is shown 0.08 s before its flight
    // ends.
    Step(8);
    EXPECT_TRUE(stack->IsFilled(0));
    EXPECT_FALSE(stack->IsFilled(1));
    Step(4);
    EXPECT_TRUE(stack->IsFilled(1));
    EXPECT_FALSE(stack->IsFilled(2));
}

TEST_F(FacilityStorageMoneyTest, AFullStackSendsTheExtraBundlesToFilledSpots) {
    SetProps(Area, 2, 20);
    FacilityStorageMoney* stack = MakeStack(R"("GridSize": [2, 1, 1])");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    // The third prop has no free spot: it raises ActiveProps to 3 while FilledCount stays at 2.
    SetProps(Area, 3, 30);
    stack->StoreIncome({0, 0, 0});
    Step(60);
    EXPECT_EQ(stack->FilledCount(), 2);
    EXPECT_EQ(stack->ActiveProps(), 3);
}

TEST_F(FacilityStorageMoneyTest, PickingUpTakesTheSpotsWithinReachOnTheGround) {
    SetProps(Area, 5, 100);
    FacilityStorageMoney* stack =
        MakeStack(R"("GridSize": [5, 1, 1], "MoneyBlockSize": [1, 0.2, 1])");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    engine::Object* collector = run->world.CreateObject("Collector");
    // The height of 3 must not count. Measured on the ground, spots 3 and 4 (x = 1 and 2) are 0.5
    // away and spot 2 is 1.5 away, against a reach of just under 1.
    collector->transform().SetPosition({1.5f, 3.0f, 0.0f});
    // Reach = 3 - distance to spot 0 (about 2): spots 1 and 2 units away stay.
    const auto [total, picked] = stack->TryCollect(collector->transform(), 3.0f);
    // The total is taken before the pick-up, so the two numbers give the share: 2 of 5.
    EXPECT_EQ(total, 5);
    EXPECT_EQ(picked, 2);
    EXPECT_TRUE(stack->IsFilled(2));
    EXPECT_FALSE(stack->IsFilled(3));
    EXPECT_FALSE(stack->IsFilled(4));
    EXPECT_EQ(stack->ActiveObjects(), 3);
    EXPECT_EQ(stack->ActiveProps(), 3);
}

TEST_F(FacilityStorageMoneyTest, TheReachIsNeverBelowTheMinimalCollectRadius) {
    SetProps(Area, 5, 100);
    FacilityStorageMoney* stack = MakeStack(
        R"("GridSize": [5, 1, 1], "MoneyBlockSize": [1, 0.2, 1], "MinimalCollectRadius": 1.2)");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    engine::Object* collector = run->world.CreateObject("Collector");
    collector->transform().SetPosition({0.0f, 0.0f, 0.0f});
    // 0 minus about 2 would make the reach negative, so 1.2 applies and takes the spots at x = -1,
    // 0 and 1.
    EXPECT_EQ(stack->TryCollect(collector->transform(), 0.0f).second, 3);
}

TEST_F(FacilityStorageMoneyTest, PickingUpNothingStillCountsTheFilledSpots) {
    SetProps(Area, 3, 30);
    FacilityStorageMoney* stack = MakeStack(R"("GridSize": [3, 1, 1])");
    stack->Init(FacilityOf(Area), FacilitiesConfig{});
    engine::Object* collector = run->world.CreateObject("Collector");
    collector->transform().SetPosition({20.0f, 0.0f, 0.0f});
    const auto [total, picked] = stack->TryCollect(collector->transform(), 1.0f);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(stack->ActiveProps(), 3);
}

}  // namespace
}  // namespace game::facilitytest
