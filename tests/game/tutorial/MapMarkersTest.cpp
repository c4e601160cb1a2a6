/*
 * Builds each listed map scene from the assets and checks that it holds the tutorial markers its
 * steps need. The test collects the marker types found under the scene's roots into a set, tears
 * the scene down, and then looks up the expected types. When a step starts to use a further marker
 * on a map, that marker has to be added to the map's list at the end.
 */
#include "game/tutorial/TutorialMarker.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace game;

namespace {

struct MapMarkers {
    const char* scene;
    std::vector<eTutorialMarkers> markers;
};

void PrintTo(const MapMarkers& m, std::ostream* out) {
    *out << m.scene;
}

class MapMarkersTest : public ::testing::TestWithParam<MapMarkers> {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(UPTOWN_ASSETS);
        // Cleared before and after a test, so templates read for one map don't carry over to the
        // next.
        engine::Templates::ClearCache();
    }
    void TearDown() override { engine::Templates::ClearCache(); }
};

}  // namespace

// A step whose marker is missing from its map never shows.
TEST_P(MapMarkersTest, EveryMarkerTheMapsStepsLookForStandsOnIt) {
    engine::World world;
    engine::Scene scene(GetParam().scene);
    std::string error;
    // Building and destroying both happen while the lifecycle is suspended. It is resumed only
    // once the scene's objects are gone.
    world.SuspendLifecycle();
    ASSERT_TRUE(engine::ObjectReader::BuildScene(GetParam().scene, scene, error)) << error;
    // Types are copied out because the markers themselves are destroyed before the comparison.
    // Extra or repeated markers on a map don't fail the test.
    std::set<eTutorialMarkers> found;
    for (const auto& root : scene.roots()) {
        for (TutorialMarker* marker : root->GetComponentsInChildren<TutorialMarker>(true))
            found.insert(marker->MarkerType());
    }
    world.DestroySceneObjects(scene);
    world.ResumeLifecycle();
    for (eTutorialMarkers marker : GetParam().markers)
        EXPECT_TRUE(found.count(marker)) << ToString(marker);
}

// The scene names double as test names, for which GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Maps, MapMarkersTest,
    ::testing::Values(MapMarkers{"MAP_Homeless",
                                 {eTutorialMarkers::beggar_collect,
                                  eTutorialMarkers::beggar_processing,
                                  eTutorialMarkers::beggar_upgrade}},
                      MapMarkers{"MAP_Flats",
                                 {eTutorialMarkers::flats_kitchen, eTutorialMarkers::flats_wc,
                                  eTutorialMarkers::flats_bakery, eTutorialMarkers::flats_courier}},
                      MapMarkers{"MAP_Mansion",
                                 {eTutorialMarkers::masnion_first_start_facility_1,
                                  eTutorialMarkers::masnion_first_start_facility_2,
                                  eTutorialMarkers::masnion_first_start_facility_3,
                                  eTutorialMarkers::masnion_first_start_cash,
                                  eTutorialMarkers::masnion_first_start_finish}}),
    [](const auto& info) { return std::string(info.param.scene); });
