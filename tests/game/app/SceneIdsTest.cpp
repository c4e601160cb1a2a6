/*
 * Checks that each scene value is the hash of its scene's name, that names and identifiers convert
 * both ways, and that the scene manager reports the identifier of the active scene. One table of
 * names and values feeds both the hash test and the round trip.
 */
#include "game/core/GameSceneManager.h"
#include "game/core/SceneIds.h"
#include "game/core/ScenesData.h"

#include "AppTestSupport.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(SceneHashTest, GivesTheWorkedExamples) {
    EXPECT_EQ(Scenes::SceneHash("ab"), 1093630535);
    EXPECT_EQ(Scenes::SceneHash("abc"), 1099313834);
}

struct SceneRow {
    const char* Name;
    int32_t Value;
};

const SceneRow kScenes[] = {
    {"Layer_HUD", 2043542245},    {"Layer_UI_Game", 1012366141}, {"MAP_Flats", -893198565},
    {"MAP_Homeless", -853792795}, {"MAP_Mansion", 2123619450},   {"Main_Game", 1017157114},
    {"Main_Loader", -1066217967},
};

TEST(SceneHashTest, EveryIdentifierIsTheHashOfItsName) {
    for (const auto& row : kScenes) EXPECT_EQ(Scenes::SceneHash(row.Name), row.Value) << row.Name;
}

TEST(ScenesDataTest, NamesEveryIdentifierAndParsesItBack) {
    for (const auto& row : kScenes) {
        Scenes::Additive additive{};
        Scenes::Static fixed{};
        // The table mixes additive and static scenes, so a name refused by the additive parser
        // must be accepted by the static one.
        if (Scenes::TryParse(row.Name, additive)) {
            EXPECT_EQ(static_cast<int32_t>(additive), row.Value);
            EXPECT_EQ(ScenesData::GetSceneName(additive), row.Name);
        } else {
            ASSERT_TRUE(Scenes::TryParse(row.Name, fixed)) << row.Name;
            EXPECT_EQ(static_cast<int32_t>(fixed), row.Value);
            EXPECT_EQ(ScenesData::GetSceneName(fixed), row.Name);
        }
    }
    EXPECT_EQ(ScenesData::GetSceneName(Scenes::Static::Main_Loader),
              ScenesData::STATIC_MAIN_LOADER);
    EXPECT_EQ(ScenesData::GetSceneName(Scenes::Additive::MAP_Homeless),
              ScenesData::ADDITIVE_MAP_HOMELESS);
}

TEST(ScenesDataTest, AStaticNameIsNoAdditiveMember) {
    // Starting from a real member shows that a failed parse leaves the output as it was.
    Scenes::Additive out = Scenes::Additive::Layer_HUD;
    EXPECT_FALSE(Scenes::TryParse("Main_Game", out));
    EXPECT_EQ(out, Scenes::Additive::Layer_HUD);
}

TEST(ScenesDataTest, AnIdentifierOutsideTheTableHasNoName) {
    // The sink is global, so the silent one put in for this lookup is taken out again before the
    // test ends.
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    EXPECT_EQ(ScenesData::GetSceneName(static_cast<Scenes::Static>(12345)), "");
    engine::Log::SetSink(nullptr);
}

class GameSceneManagerTest : public apptest::AppTest {};

TEST_F(GameSceneManagerTest, CurrentSceneIdIsTheStaticValueOfTheActiveScene) {
    world().scenes().SetBuilder(
        [](const std::string&, engine::Scene&, std::string&) { return true; });
    GameSceneManager scenes;
    scenes.Load("Main_Game", false);
    // An additive load leaves Main_Game the active scene, so the identifier stays 1017157114.
    scenes.Load("Layer_HUD", true);
    Step();
    EXPECT_EQ(scenes.GetCurrentSceneName(), "Main_Game");
    EXPECT_EQ(scenes.GetCurrentSceneID(), 1017157114);

    // The builder accepts any name, so this scene becomes active, but it has no static identifier
    // and the answer is -1.
    scenes.Load("Elsewhere", false);
    Step();
    EXPECT_EQ(scenes.GetCurrentSceneID(), -1);
}

}  // namespace
}  // namespace game
