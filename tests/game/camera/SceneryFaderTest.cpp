/*
 * Checks which scenery fades out when it stands between the camera and the player. The
 * parameterised tests call the static Covers directly on one fixed box. The fixture tests run a
 * whole game world: Load brings up a map, the camera rig and a player, then StandAt moves the
 * player, lets time pass and returns the names of the faded objects. Stops in one test share the
 * same world, so a later stop also proves that earlier scenery has recovered.
 */
#include "game/camera/FollowCameraController.h"
#include "game/camera/SceneryFader.h"
#include "game/core/Enums.h"
#include "game/core/Signals.h"
#include "game/model/config/ConfigsProviderService.h"
#include "support/GameTestWorld.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Templates.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Fadeable.h"
#include "engine/render/RenderRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

using namespace game;

namespace {

// One line of sight against kWall. The name becomes the test's suffix, so it must be unique and
// hold only characters that gtest accepts in a test name.
struct CoverCase {
    const char* name;
    glm::vec3 eye;
    glm::vec3 target;
    bool covers;
};

// A box 2 m tall between z = 4 and z = 5.
const engine::Bounds kWall{{-3.0f, 0.0f, 4.0f}, {3.0f, 2.0f, 5.0f}};

class CoversTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoversTest, TheLineFromTheEyeToTheBodyMeetsTheBox) {
    const CoverCase& c = GetParam();
    EXPECT_EQ(SceneryFader::Covers(kWall, c.eye, c.target), c.covers);
}

// The line falls from eye to target, so its height at the wall decides. Through drops 3 over 10
// units of z and is at y = 1.9 at z = 5, below the 2 m top, so it is covered. OverTheTop is still
// at 3.7 there and 2.8 at z = 4, so it passes above. StandingInsideIt does enter the box, at y =
// 1.6, but a target within the box must not count as covered.
INSTANTIATE_TEST_SUITE_P(
    Lines, CoversTest,
    ::testing::Values(CoverCase{"Through", {0, 4, 12}, {0, 1, 2}, true},
                      CoverCase{"OverTheTop", {0, 10, 12}, {0, 1, 2}, false},
                      CoverCase{"InFrontOfIt", {0, 10, 12}, {0, 1, 7}, false},
                      CoverCase{"BesideIt", {5, 4, 12}, {5, 1, 2}, false},
                      CoverCase{"StandingInsideIt", {0, 10, 12}, {0, 1, 4.5f}, false},
                      CoverCase{"AlongItsFace", {0, 1, 12}, {0, 1, 2}, true},
                      CoverCase{"SkewThroughACorner", {-6, 1, 12}, {3.5f, 1, 2}, true},
                      CoverCase{"StopsShortOfIt", {0, 1, 12}, {0, 1, 6}, false}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

TEST(SceneryFaderCovers, AnEmptyBoxCoversNothing) {
    EXPECT_FALSE(SceneryFader::Covers(engine::Bounds{}, {0, 10, 10}, {0, 0, 0}));
}

// The shipped maps, a player and the game's camera rig looking at them.
class SceneryFaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto configs = game::testing::ShippedConfigsService();
        ASSERT_TRUE(configs->All()) << configs->error();
        game::testing::GameTestOptions options;
        options.seed = 3;
        options.tweens = true;
        options.scenes = true;
        options.render = true;
        options.configs = std::const_pointer_cast<Configs>(configs->All());
        options.configsService = configs;
        options.startSink = false;
        options.bind = [](engine::Context& c) {
            c.Bind<PlayerEnterenNewMapButtonSignal>().ToSingleton().CrossContext();
            c.Bind<SceneryFader>().ToSingleton().CrossContext();
        };
        run = std::make_unique<game::testing::GameTestWorld>(std::move(options));
        // The result is dropped; the call is made to resolve the singleton bound above before a
        // test loads a map.
        run->Get<SceneryFader>();
    }
    // Must run before StandAt, which uses the rig and player set here. It returns void because
    // gtest's ASSERT macros need that.
    void Load(const char* map) {
        run->world.scenes().LoadScene(map);
        run->Step(2);
        rig = engine::Templates::Instantiate("CameraRig");
        ASSERT_NE(rig, nullptr);
        player = run->Build(nlohmann::json{
            {"name", "Player"},
            {"components", {{{"type", "Unit"}, {"UnitType", ToString(eUnit::Player)}}}}});
        run->Step(2);
    }
    // Stands the player there for long enough for any fade to finish, the
    // camera looking at them; the names of the scenery faded by then.
    std::set<std::string> StandAt(glm::vec3 at) {
        player->transform().SetPosition(at);
        rig->GetComponent<FollowCameraController>()->LookAtPoint(at);
        // Two fade lengths plus a margin, so the exact alpha check below sees only finished fades.
        run->StepSeconds(2 * SceneryFader::FadeSeconds + 0.1);
        std::set<std::string> faded;
        for (engine::Fadeable* f : engine::RenderRegistry::Of(run->world).fadeables()) {
            // Names go into a set, so several faded parts under one object name count once.
            if (f->Faded()) faded.insert(f->object().name());
            const float a = f->color.w;
            EXPECT_TRUE(a == 1.0f || a == SceneryFader::FadedAlpha) << f->object().name() << a;
        }
        return faded;
    }

    std::unique_ptr<game::testing::GameTestWorld> run;
    engine::Object* rig = nullptr;
    engine::Object* player = nullptr;
};

using Names = std::set<std::string>;

struct Stop {
    glm::vec3 at;
    Names faded;
};

TEST_F(SceneryFaderTest, OnTheStreetOnlyWhatCoversThePlayerFadesAndItComesBackAfter) {
    Load("MAP_Homeless");
    // Guards the empty expectations below: with no fadeables registered, those stops would pass
    // without testing anything.
    EXPECT_GT(engine::RenderRegistry::Of(run->world).fadeables().size(), 20u);
    // A walk up the pavements along the building fronts, under a shop's
    // awning, into the lot behind the low shop and out again.
    const std::vector<Stop> walk = {
        {{0, 0, 10}, {}},
        {{6.5f, 0, 18}, {}},
        {{8.3f, 0, 18.5f}, {"R5"}},  // under the awning
        {{6.5f, 0, 8}, {}},
        {{6.5f, 0, -2}, {}},
        {{6.5f, 0, -12}, {}},
        {{6.5f, 0, -20}, {}},
        {{-6.5f, 0, -20}, {}},
        {{-6.5f, 0, -12}, {}},
        {{-6.5f, 0, -2}, {}},
        {{-6.5f, 0, 8}, {}},
        {{-11.5f, 0, -0.3f}, {"L3", "L4"}},  // behind the shop and the house beyond it
        {{-11.5f, 0, -5.0f}, {}},
        {{-11.5f, 0, -0.3f}, {"L3", "L4"}},
        {{-4.0f, 0, -0.3f}, {}},
    };
    // The order matters, since each stop starts from the fades left by the one before. L3 and L4
    // must fade, return and fade again.
    for (const Stop& stop : walk)
        EXPECT_EQ(StandAt(stop.at), stop.faded) << "at " << stop.at.x << ", " << stop.at.z;
}

// The player passes from one side of the wall to just behind it, then well beyond it and back.
// Only the stop at z = -6.5 is hidden; at z = -10 the wall must already be opaque again.
TEST_F(SceneryFaderTest, InTheFlatsTheWallInFrontOfThePlayerFadesWhileTheyAreBehindIt) {
    Load("MAP_Flats");
    EXPECT_EQ(StandAt({-10.0f, 0, -3.0f}), Names{});
    EXPECT_EQ(StandAt({-10.0f, 0, -6.5f}), Names{"KitchenBakery"});
    EXPECT_EQ(StandAt({-10.0f, 0, -10.0f}), Names{});
    EXPECT_EQ(StandAt({-10.0f, 0, -3.0f}), Names{});
}

TEST_F(SceneryFaderTest, OnTheMansionGroundsTheHedgeInFrontOfThePlayerFades) {
    Load("MAP_Mansion");
    const std::vector<Stop> walk = {
        {{0, 0, 12}, {}},
        {{0, 0, 15.7f}, {"FoodHedgeS"}},  // just inside the food garden's south hedge
        {{0, 0, 12}, {}},
    };
    for (const Stop& stop : walk)
        EXPECT_EQ(StandAt(stop.at), stop.faded) << "at " << stop.at.x << ", " << stop.at.z;
}

}  // namespace
