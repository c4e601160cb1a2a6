#include "UnitsTestSupport.h"

#include "game/units/DynamicWall.h"

#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <vector>

using namespace game;
using namespace game::units_test;

namespace {

class DynamicWallTest : public ::testing::Test {
protected:
    // A wall whose blocks rest at `blocks`; the target's height offset is 1,
    // so blocks at y = 1 are as far from a player on the ground as they look.
    DynamicWall* Wall(const std::vector<glm::vec3>& blocks, const nlohmann::json& fields) {
        engine::Object* wall = w.world.CreateObject("Wall");
        // Kept inactive until blocks and fields are in place, so the wall first becomes active
        // with its final children and values.
        wall->SetActive(false);
        for (const glm::vec3& at : blocks) {
            engine::Object* block = w.world.CreateObject("Block", &wall->transform());
            block->transform().SetPosition(at);
        }
        auto* component = wall->AddComponent<DynamicWall>();
        engine::LoadContext ctx;
        // The type must already be registered under this name, as the result of Find is used
        // unchecked. References collected in ctx are not resolved here, so fields that name
        // objects by \"#id\" need WallWith.
        engine::FieldRegistry::Apply(*engine::FieldRegistry::Get().Find("DynamicWall"), *component,
                                     fields, ctx);
        wall->SetActive(true);
        return component;
    }
    // Blocks are created in list order, so child i is block i. An index without a child gives
    // null, which At does not check for.
    engine::Object* Block(DynamicWall* wall, int i) const {
        return wall->object().transform().GetChild(i)
                   ? &wall->object().transform().GetChild(i)->object()
                   : nullptr;
    }
    glm::vec3 At(DynamicWall* wall, int i) const { return Block(wall, i)->transform().position(); }
    UnitParts Player(glm::vec3 at) {
        UnitParts p = MakeUnit(w.world, at, eUnit::Player);
        // Two frames let the unit start and register as the player before the test goes on.
        w.Step(2);
        return p;
    }

    UnitsWorld w;
};

TEST_F(DynamicWallTest, BlocksAtTheEdgeOfTheRadiusStayAndThoseJustInsideMoveByTheEase) {
    struct Case {
        const char* ease;
        float x;
        float pushed;
    };
    // The push is PushPower times the ease of 1 - distance / AffectRadius. Linear at 2.5 gives 3 *
    // 0.5 = 1.5, and at 4.999 it gives 3 * 0.0002 = 0.0006. The x2 ease-out at 2.5 gives 3 * (1 -
    // 0.5 * 0.5) = 2.25. Instant gives the full 3 as soon as the block is inside, and nothing at
    // exactly 5.
    const Case cases[] = {
        {"instant", 5.0f, 0.0f},     {"instant", 4.999f, 3.0f}, {"linear", 5.0f, 0.0f},
        {"linear", 4.999f, 0.0006f}, {"linear", 2.5f, 1.5f},    {"easeOut_x2", 2.5f, 2.25f},
    };
    UnitParts player = Player({0, 0, 0});
    for (const Case& c : cases) {
        DynamicWall* wall =
            Wall({{c.x, 1, 0}}, {{"AffectRadius", 5}, {"PushPower", 3}, {"MoveEase", c.ease}});
        w.Step(2);
        EXPECT_EQ(wall->Target(), player.object);
        // The tolerance has to stay below 0.0006, or the smallest push in the table could not be
        // told from none.
        EXPECT_NEAR(At(wall, 0).x - c.x, c.pushed, 1e-4) << c.ease << " at " << c.x;
        EXPECT_NEAR(At(wall, 0).y, 1.0f, 1e-6);
        EXPECT_EQ(wall->WasAffected(0), c.pushed > 0.0f) << c.ease << " at " << c.x;
    }
}

TEST_F(DynamicWallTest, PushedBlocksGoStraightAwayFromTheRaisedTarget) {
    Player({0, 0, 0});
    // The ease is given by number here. A push of 1.8 at distance 2 fits a linear ease with power
    // 3 and radius 5: 3 * (1 - 2 / 5).
    DynamicWall* wall = Wall({{0, 1, 2}, {-2, 1, 0}, {0, 1, 0}}, {{"MoveEase", 1}});
    w.Step();
    EXPECT_NEAR(glm::distance(At(wall, 0), glm::vec3(0, 1, 2 + 1.8f)), 0.0f, 1e-5);
    EXPECT_NEAR(glm::distance(At(wall, 1), glm::vec3(-2 - 1.8f, 1, 0)), 0.0f, 1e-5);
    // On the target itself there is no direction to flee in.
    EXPECT_EQ(At(wall, 2), glm::vec3(0, 1, 0));
}

TEST_F(DynamicWallTest, EveryPushedBlockReturnsInTheFrameThePlayerWalksAway) {
    UnitParts player = Player({0, 0, 0});
    DynamicWall* wall = Wall({{1, 1, 0}, {0, 1, 1}, {-1, 1, -1}}, {{"MoveEase", "linear"}});
    w.Step();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(wall->WasAffected(i));
    player.move->MMTeleportTo({20, 0, 0});
    // A single frame must be enough: blocks do not glide home.
    w.Step();
    // Exact comparison works because a block is put back at its stored origin; undoing the push by
    // arithmetic could leave rounding errors.
    EXPECT_EQ(At(wall, 0), glm::vec3(1, 1, 0));
    EXPECT_EQ(At(wall, 1), glm::vec3(0, 1, 1));
    EXPECT_EQ(At(wall, 2), glm::vec3(-1, 1, -1));
}

TEST_F(DynamicWallTest, BlocksOutOfReachThatWereNotPushedAreLeftAlone) {
    Player({0, 0, 0});
    DynamicWall* wall = Wall({{10, 1, 0}}, {});
    w.Step();
    // Moves the block by hand to show that the wall does not write positions of blocks it has not
    // pushed. The stored origin stays at the old height.
    Block(wall, 0)->transform().SetPosition({10, 3, 0});
    w.Step(3);
    EXPECT_EQ(At(wall, 0), glm::vec3(10, 3, 0));
    EXPECT_EQ(wall->BlockOrigin(0), glm::vec3(10, 1, 0));
}

TEST_F(DynamicWallTest, NothingMovesUntilThePlayerRegisters) {
    DynamicWall* wall = Wall({{1, 1, 0}}, {});
    w.Step(3);
    EXPECT_EQ(wall->Target(), nullptr);
    EXPECT_EQ(At(wall, 0), glm::vec3(1, 1, 0));
    UnitParts player = Player({0, 0, 0});
    w.Step();
    EXPECT_EQ(wall->Target(), player.object);
    // With default fields a block at distance 1 gets the full push of 3, so x goes from 1 to 4.
    EXPECT_NEAR(At(wall, 0).x, 4.0f, 1e-5);
}

TEST_F(DynamicWallTest, WallTemplateMakesWayForThePlayerWalkingThrough) {
    engine::Object* object =
        engine::Templates::Instantiate("Units/DynamicWall", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(object, nullptr);
    auto* wall = object->GetComponent<DynamicWall>();
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->BlockCount(), 8u);
    // The player stands at x = 0, so a block gains distance along x only if its own x is not 0; a
    // block there would be pushed along z and fail the check below.
    UnitParts player = Player({0, 0, 0.1f});
    w.Step();
    for (size_t i = 0; i < wall->BlockCount(); ++i) {
        const glm::vec3 origin = wall->BlockOrigin(i);
        const float before = std::abs(origin.x);
        const float after = std::abs(wall->BlockPosition(i).x);
        // Just the blocks near the middle are checked, as those further out may be pushed little
        // or not at all.
        if (before < 1.5f) {
            EXPECT_GT(after, before) << i;
        }
    }
    player.move->MMTeleportTo({0, 0, 10});
    w.Step();
    for (size_t i = 0; i < wall->BlockCount(); ++i)
        EXPECT_EQ(wall->BlockPosition(i), wall->BlockOrigin(i)) << i;
}

TEST_F(DynamicWallTest, UnknownEaseNameIsAClearDataError) {
    engine::Object* wallObject = w.world.CreateObject("Wall");
    auto* wall = wallObject->AddComponent<DynamicWall>();
    engine::LoadContext ctx;
    const auto* type = engine::FieldRegistry::Get().Find("DynamicWall");
    // Ease names are resolved while the fields are applied, so a bad name throws here and not in a
    // later frame.
    EXPECT_THROW(engine::FieldRegistry::Apply(*type, *wall, {{"MoveEase", "bouncy"}}, ctx),
                 engine::DataError);
}

class DynamicWallToolsTest : public DynamicWallTest {
protected:
    // A wall whose fields may name the test's objects by "#id".
    DynamicWall* WallWith(const std::vector<glm::vec3>& blocks, const nlohmann::json& fields,
                          const std::map<std::string, engine::Object*>& ids) {
        // Same order of steps as in Wall, with a renderer on each block for the colour tests and
        // with references resolved.
        engine::Object* wall = w.world.CreateObject("Wall");
        wall->SetActive(false);
        for (const glm::vec3& at : blocks) {
            engine::Object* block = w.world.CreateObject("Block", &wall->transform());
            block->transform().SetPosition(at);
            block->AddComponent<engine::MeshRenderer>();
        }
        auto* component = wall->AddComponent<DynamicWall>();
        engine::LoadContext ctx;
        // Fills the id table by hand, as no scene file is read. Ids are stored without the leading
        // \"#\".
        for (const auto& [id, object] : ids) ctx.ids[id] = object;
        engine::FieldRegistry::Apply(*engine::FieldRegistry::Get().Find("DynamicWall"), *component,
                                     fields, ctx);
        // Applying the fields only queues the references. They must be resolved before the wall is
        // activated, so that it starts with its objects set.
        for (auto& fixup : ctx.fixups) fixup();
        wall->SetActive(true);
        return component;
    }
    // Serves as a path marker, where position is what counts, or as a section box, where the scale
    // is the size.
    engine::Object* Point(const char* name, glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) {
        engine::Object* o = w.world.CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(scale);
        return o;
    }
    glm::vec4 ColourOf(DynamicWall* wall, int i) const {
        // Needs the renderer that WallWith adds; blocks made by Wall have none.
        return Block(wall, i)->GetComponent<engine::MeshRenderer>()->color;
    }
};

TEST_F(DynamicWallToolsTest, TheBounceRunsAStandInAlongTheCurveAndGivesThePlayerBack) {
    // Blocks at y = 1 along x; the stand-in sweeps from far left over the middle to far right.
    const std::vector<glm::vec3> blocks{{-6, 1, 0}, {0, 1, 0}, {6, 1, 0}};
    DynamicWall* wall = WallWith(blocks,
                                 {{"AffectRadius", 1.5f},
                                  {"PushPower", 0.5f},
                                  {"MoveEase", "linear"},
                                  {"Start", "#start"},
                                  {"Mid", "#mid"},
                                  {"Finish", "#finish"}},
                                 {{"start", Point("Start", {-9, 0, -1})},
                                  {"mid", Point("Mid", {0, 0, -1})},
                                  {"finish", Point("Finish", {9, 0, -1})}});
    UnitParts player = Player({0, 0, 20});
    ASSERT_EQ(wall->Target(), player.object);
    wall->PlayBounceAnim();
    ASSERT_TRUE(wall->IsBouncing());
    ASSERT_NE(wall->Target(), player.object);
    EXPECT_EQ(wall->Target()->name(), "tempTarget");
    std::vector<float> farthest(blocks.size(), 0.0f);
    // At 60 frames a second this is about 1.17 seconds, enough for the bounce to finish.
    for (int frame = 0; frame < 70; ++frame) {
        w.Step();
        for (size_t i = 0; i < blocks.size(); ++i)
            farthest[i] = std::max(farthest[i], glm::distance(At(wall, int(i)), blocks[i]));
    }
    EXPECT_FALSE(wall->IsBouncing());
    // Radius 4 and power 3 during the bounce: every block on the path was pushed far
    // beyond the wall's own half a unit.
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_GT(farthest[i], 1.0f) << i;
    EXPECT_EQ(wall->Target(), player.object);
    // The player becomes the target again when the bounce ends; one more frame lets the wall
    // settle against it.
    w.Step();
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(At(wall, int(i)), blocks[i]) << i;
    // The wall's own values are back: a player 1 unit from a block pushes it by half a unit at
    // most.
    player.move->MMTeleportTo({1, 0, 0});
    w.Step(2);
    // With the wall's linear ease the push is 0.5 * (1 - 1 / 1.5), about 0.17. The limit is the
    // most that a PushPower of 0.5 can give, plus rounding.
    EXPECT_LE(glm::distance(At(wall, 1), blocks[1]), 0.5f + 1e-4f);
}

TEST_F(DynamicWallToolsTest, ASecondBounceEndsTheFirstAndStillRestoresTheWall) {
    DynamicWall* wall = WallWith({{0, 1, 0}}, {{"Start", "#a"}, {"Mid", "#a"}, {"Finish", "#a"}},
                                 {{"a", Point("A", {0, 0, 0})}});
    UnitParts player = Player({0, 0, 20});
    wall->PlayBounceAnim();
    w.Step(20);
    wall->PlayBounceAnim();
    w.Step(70);
    EXPECT_EQ(wall->Target(), player.object);
    EXPECT_EQ(w.world.FindObject("tempTarget"), nullptr);
}

TEST_F(DynamicWallToolsTest, SectionsColourTheBlocksInsideTheirBoxesAndLaterSectionsWin) {
    // A box is centred on its point and as large as its scale: left covers x from -5 to 1, right
    // from -1 to 5. So -4 is in left, 0 in both, 4 in right and 12 in neither.
    DynamicWall* wall = WallWith({{-4, 0.5f, 0}, {0, 0.5f, 0}, {4, 0.5f, 0}, {12, 0.5f, 0}},
                                 {{"MaterialsControll",
                                   {{{"WallMaterial", "#ff0000"}, {"BoundBox", "#left"}},
                                    {{"WallMaterial", "#0000ff"}, {"BoundBox", "#right"}}}}},
                                 {{"left", Point("Left", {-2, 0, 0}, {6, 2, 2})},
                                  {"right", Point("Right", {2, 0, 0}, {6, 2, 2})}});
    ASSERT_EQ(wall->Sections().size(), 2u);
    // Read before the swap, because a block outside both boxes must keep whatever colour it had.
    const glm::vec4 before = ColourOf(wall, 3);
    wall->SwapMaterials();
    EXPECT_EQ(ColourOf(wall, 0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ColourOf(wall, 1), glm::vec4(0, 0, 1, 1));  // in both boxes: the later one
    EXPECT_EQ(ColourOf(wall, 2), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(ColourOf(wall, 3), before);
}

TEST_F(DynamicWallTest, ASectionThatIsNotAnObjectIsAClearDataError) {
    engine::Object* wallObject = w.world.CreateObject("Wall");
    auto* wall = wallObject->AddComponent<DynamicWall>();
    engine::LoadContext ctx;
    const auto* type = engine::FieldRegistry::Get().Find("DynamicWall");
    // The value {1} becomes a JSON array holding a number, so the list itself is valid and its
    // entry is what gets refused.
    EXPECT_THROW(engine::FieldRegistry::Apply(*type, *wall, {{"MaterialsControll", {1}}}, ctx),
                 engine::DataError);
}

}  // namespace
