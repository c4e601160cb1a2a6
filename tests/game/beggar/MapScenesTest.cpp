/*
 * Builds the three maps and the street props from the repository's own asset files, so that a
 * broken file fails a test by name. Lifecycle is suspended while objects are built and destroyed,
 * since no game context exists here for components to start with.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Four steps up from tests/game/beggar/ and the file name lead to the repository root, so the
// result does not depend on the working directory.
std::filesystem::path RepoAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "assets";
}

class MapScenesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(RepoAssets());
        engine::Templates::ClearCache();
    }
    void TearDown() override { engine::Templates::ClearCache(); }
};

TEST_P(MapScenesTest, MapBuildsFromItsFileWithoutErrors) {
    engine::World world;
    engine::Scene scene(GetParam());
    std::string error;
    world.SuspendLifecycle();
    const bool built = engine::ObjectReader::BuildScene(GetParam(), scene, error);
    // Destroyed before lifecycle resumes, so that nothing built here gets to start.
    world.DestroySceneObjects(scene);
    world.ResumeLifecycle();
    EXPECT_TRUE(built) << error;
    EXPECT_TRUE(error.empty()) << error;
}

// The map name doubles as the test's name, which gtest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Maps, MapScenesTest,
                         ::testing::Values("MAP_Homeless", "MAP_Flats", "MAP_Mansion"),
                         [](const auto& info) { return std::string(info.param); });

TEST(StreetTemplatesTest, EveryStreetPropBuildsFromItsFile) {
    engine::Resources::SetRoot(RepoAssets());
    engine::Templates::ClearCache();
    engine::World world;
    engine::Scene scene("Props");
    world.SuspendLifecycle();
    size_t built = 0;
    // Each entry of the folder is taken for a template: its stem after "Street/" is the name to
    // build.
    for (const auto& entry :
         std::filesystem::directory_iterator(RepoAssets() / "Templates" / "Street")) {
        const std::string name = "Street/" + entry.path().stem().string();
        std::string error;
        EXPECT_NE(engine::Templates::Build(name, nullptr, &scene, error), nullptr)
            << name << ": " << error;
        ++built;
    }
    world.DestroySceneObjects(scene);
    world.ResumeLifecycle();
    engine::Templates::ClearCache();
    // An empty folder would otherwise pass without testing anything.
    EXPECT_GT(built, 0u);
}

}  // namespace
