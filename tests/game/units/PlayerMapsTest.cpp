/*
 * Checks where the player is placed and what the camera and the skin show when a map is loaded.
 * LoadMap from the fixture updates the maps model and then dispatches the signal; the tests then
 * read the position, the camera's look point and zoom, and a temporary overview object found by
 * name. Whether a visit counts as the first depends on the tutorial steps, so Complete must be
 * called before the map is loaded.
 */
#include "PlayerTestSupport.h"

#include "game/model/MapsModel.h"
#include "game/model/TutorialModel.h"

#include <glm/geometric.hpp>

using namespace game;
using namespace game::units_test;

namespace {

class PlayerMapsTest : public PlayerFixture {
protected:
    // Distance on the ground plane; the height is dropped because the camera's look point and its
    // target need not be equally high.
    float Flat(glm::vec3 a, glm::vec3 b) const {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
    void Complete(eTutorialSteps step) { w.Get<TutorialModel>()->MarkStepCompleted(step); }
};

TEST_F(PlayerMapsTest, FirstVisitOfTheFlatsSpawnsAtTheFirstPointWithAnOverviewShot) {
    LoadMap(eMap::Flats);
    // The first spawn point from PlayerConfigs; the normal one is (4, 0, -6), so the position
    // alone tells which was taken.
    EXPECT_EQ(Position(), glm::vec3(-3, 0, 2));
    engine::Object* overview = w.world.FindObject("temp_zoom_for_Flats");
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview, brain->OverviewTarget());
    EXPECT_EQ(overview->transform().position(), glm::vec3(5, 0, 5));
    EXPECT_FLOAT_EQ(w.camera->CurrentZoomValue(), 40.0f);
    EXPECT_NEAR(Flat(LookPoint(), {5, 0, 5}), 0.0f, 1e-3);
    // The overview does not time out: two seconds later the view is unchanged, and it is the reset
    // signal below that ends it.
    w.StepSeconds(2);
    EXPECT_NEAR(Flat(LookPoint(), {5, 0, 5}), 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(w.camera->CurrentZoomValue(), 40.0f);

    w.Get<PlayerFollowResetSignal>()->Dispatch();
    // Leaves the camera time to travel back to the player and reach the normal zoom of 32.5. The
    // temporary object must be gone by then.
    w.StepSeconds(6);
    EXPECT_EQ(w.world.FindObject("temp_zoom_for_Flats"), nullptr);
    EXPECT_NEAR(Flat(LookPoint(), Position()), 0.0f, 0.05f);
    EXPECT_NEAR(w.camera->CurrentZoomValue(), 32.5f, 1e-3);
}

TEST_F(PlayerMapsTest, LaterVisitOfTheFlatsSpawnsAtTheNormalPointAndFollowsThePlayer) {
    Complete(eTutorialSteps::s2_flats_introduction);
    LoadMap(eMap::Flats);
    EXPECT_EQ(Position(), glm::vec3(4, 0, -6));
    EXPECT_EQ(w.world.FindObject("temp_zoom_for_Flats"), nullptr);
    EXPECT_EQ(brain->OverviewTarget(), nullptr);
    // Tested before any frame has run, so the camera must jump to the new place during the load
    // instead of gliding there.
    EXPECT_NEAR(Flat(LookPoint(), {4, 0, -6}), 0.0f, 1e-3);
    w.StepSeconds(1);
    EXPECT_NEAR(Flat(LookPoint(), Position()), 0.0f, 0.05f);
    EXPECT_NEAR(w.camera->CurrentZoomValue(), 32.5f, 1e-3);
}

TEST_F(PlayerMapsTest, MansionOverviewWaitsForItsOwnTutorialStep) {
    // Completing the step of the flats must not count for the mansion: the player still lands on
    // (-8, 0, 8), the first-visit point, not on (8, 0, 8).
    Complete(eTutorialSteps::s2_flats_introduction);
    LoadMap(eMap::Mansion);
    EXPECT_EQ(Position(), glm::vec3(-8, 0, 8));
    EXPECT_NE(w.world.FindObject("temp_zoom_for_Mansion"), nullptr);
    EXPECT_FLOAT_EQ(w.camera->CurrentZoomValue(), 50.0f);
}

TEST_F(PlayerMapsTest, FirstMapNeverGetsTheOverviewShot) {
    // No tutorial step is completed here, the condition under which the flats and the mansion do
    // show their overview.
    LoadMap(eMap::Beggar);
    EXPECT_EQ(Position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(w.world.FindObject("temp_zoom_for_Beggar"), nullptr);
    EXPECT_EQ(brain->OverviewTarget(), nullptr);
    w.StepSeconds(1);
    EXPECT_NEAR(Flat(LookPoint(), Position()), 0.0f, 0.05f);
}

TEST_F(PlayerMapsTest, EachMapShowsItsOwnSkin) {
    engine::Transform& body = object->transform();
    struct Case {
        eMap map;
        const char* shown;
    };
    const char* skins[] = {"Skin_Street", "Skin_Flat", "Skin_Suit"};
    // The same player goes through the three maps in turn, so each load must also switch off the
    // skin of the map before. Exactly one of the three may be active.
    for (const Case& c : {Case{eMap::Flats, "Skin_Flat"}, Case{eMap::Mansion, "Skin_Suit"},
                          Case{eMap::Beggar, "Skin_Street"}}) {
        LoadMap(c.map);
        for (const char* skin : skins) {
            engine::Transform* t = body.Find(std::string("Model/Body/") + skin);
            ASSERT_NE(t, nullptr) << skin;
            EXPECT_EQ(t->object().activeSelf(), std::string(skin) == c.shown)
                << ToString(c.map) << " " << skin;
        }
    }
}

TEST_F(PlayerMapsTest, PlayerStartedAfterTheMapLoadStillTakesItsPlace) {
    Complete(eTutorialSteps::s2_flats_introduction);
    // Only the model is set and no signal is sent, so a player created now can learn the map only
    // by reading the model when it starts.
    w.Get<MapsModel>()->SetLoadedMap(eMap::Flats);
    engine::Object* late =
        engine::Templates::Instantiate("Units/Player", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(late, nullptr);
    w.Step();
    EXPECT_EQ(late->transform().position(), glm::vec3(4, 0, -6));
}

TEST_F(PlayerMapsTest, DisabledPlayerStopsListeningToMapLoads) {
    object->SetActive(false);
    EXPECT_FALSE(brain->IsActive());
    // The load reaches the model and the signal while the player is disabled, and the player stays
    // at the origin. Once enabled again, it catches up within one frame and takes the first-visit
    // point.
    LoadMap(eMap::Flats);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    object->SetActive(true);
    w.Step();
    EXPECT_TRUE(brain->IsActive());
    EXPECT_EQ(Position(), glm::vec3(-3, 0, 2));
}

}  // namespace
