/*
 * Checks when a tutorial marker enters and leaves the model's registry, and how its type and
 * trigger actions are read from scene data. The registry tests spawn markers in code and step a
 * frame, since joining and leaving both show only after one. The data tests go through Read, which
 * builds an object from JSON text as a scene would and lets data errors reach the test.
 */
#include "game/tutorial/TutorialTestWorld.h"

#include "engine/data/ObjectReader.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace game;
using namespace game::testing;

namespace {

class TutorialMarkerTest : public ::testing::Test {
protected:
    // Builds the object with the lifecycle suspended, so that no component is started before its
    // fields and references are filled in. ResolveFixups has to follow the whole read: a trigger
    // on the root names children such as #fence that come later in the text. Creation then runs
    // once, on the finished tree.
    engine::Object* Read(const char* text) {
        engine::World& world = game.world;
        world.SuspendLifecycle();
        engine::LoadContext ctx;
        ctx.file = "test";
        engine::Object* obj = nullptr;
        try {
            obj = engine::ObjectReader::ReadObject(nlohmann::json::parse(text), nullptr, nullptr,
                                                   ctx, "");
            engine::ObjectReader::ResolveFixups(ctx);
        } catch (...) {
            // A failed read must not leave the world suspended, so the lifecycle is resumed before
            // the error goes on to the caller.
            world.ResumeLifecycle();
            throw;
        }
        world.ResumeLifecycle();
        world.RunCreation(*obj);
        return obj;
    }
    std::shared_ptr<TutorialModel> Tutorial() { return game.Tutorial(); }

    TutorialTestWorld game;
};

}  // namespace

TEST_F(TutorialMarkerTest, MarkerJoinsTheRegistryWhenItStartsAndLeavesWhenDestroyed) {
    TutorialMarker* marker = game.SpawnMarker(eTutorialMarkers::beggar_collect, {0, 0, 0});
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::beggar_collect), nullptr);
    game.Step();
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::beggar_collect), marker);
    engine::Object::Destroy(&marker->object());
    game.Step();
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::beggar_collect), nullptr);
}

TEST_F(TutorialMarkerTest, MarkerOfAnInactiveObjectStaysOutOfTheRegistry) {
    TutorialMarker* marker = game.SpawnMarker(eTutorialMarkers::flats_courier_npc, {0, 0, 0});
    // Switched off before its first frame, so the marker has not started yet. Activating the
    // object later starts it on the next frame, and only then is it found.
    marker->object().SetActive(false);
    game.Step();
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::flats_courier_npc), nullptr);
    marker->object().SetActive(true);
    game.Step();
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::flats_courier_npc), marker);
}

TEST_F(TutorialMarkerTest, SceneFileSetsTheTypeByNameAndTheTriggerActions) {
    // The third trigger entry leaves out its action on purpose, to show that Activate is the
    // default. Fence and Sign begin inactive so that their activation can be seen.
    engine::Object* root = Read(R"({"name": "NewArea", "components": [
        {"type": "TutorialMarker", "Marker": "mansion_new_area",
         "Trigger": [{"Action": "Show", "Target": "#fence"}, {"Action": "Deactivate", "Target": "#lock"},
                     {"Target": "#sign"}]}],
        "children": [
        {"name": "Fence", "id": "fence", "active": false, "scale": 2},
        {"name": "Lock", "id": "lock"},
        {"name": "Sign", "id": "sign", "active": false}]})");
    game.Step();
    auto* marker = root->GetComponent<TutorialMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->MarkerType(), eTutorialMarkers::mansion_new_area);
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::mansion_new_area), marker);
    ASSERT_EQ(marker->TriggerActions().size(), 3u);
    EXPECT_EQ(marker->TriggerActions()[2].Action, eMarkerAction::Activate);
    int raised = 0;
    marker->OnTriggered.Add(this, [&raised] { ++raised; });

    marker->Trigger();
    engine::Object* fence =
        root->transform().Find("Fence") ? &root->transform().Find("Fence")->object() : nullptr;
    ASSERT_NE(fence, nullptr);
    EXPECT_TRUE(fence->activeSelf());
    // Show activates the object at once but starts it from zero size. It then grows back to the
    // scale given in the data, here 2, and is there within the 60 frames stepped below.
    EXPECT_EQ(fence->transform().localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(root->transform().Find("Lock")->object().activeSelf());
    EXPECT_TRUE(root->transform().Find("Sign")->object().activeSelf());
    EXPECT_EQ(raised, 1);
    game.Step(60);
    EXPECT_NEAR(fence->transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(TutorialMarkerTest, UnknownMarkerNameIsADataErrorNamingTheValue) {
    try {
        Read(
            R"({"name": "Bad", "components": [{"type": "TutorialMarker", "Marker": "beggar_somewhere"}]})");
        FAIL() << "expected a data error";
    } catch (const engine::DataError& e) {
        // The message has to quote the bad name, so that whoever edits the scene can find it.
        EXPECT_NE(std::string(e.what()).find("beggar_somewhere"), std::string::npos) << e.what();
    }
}

// An entry may leave out its action, as the scene test above shows, but not its target: the read
// fails rather than giving a marker whose trigger does nothing.
TEST_F(TutorialMarkerTest, TriggerActionWithoutATargetIsADataError) {
    EXPECT_THROW(Read(R"({"name": "Bad", "components": [
        {"type": "TutorialMarker", "Marker": "mansion_new_area", "Trigger": [{"Action": "Show"}]}]})"),
                 engine::DataError);
}
