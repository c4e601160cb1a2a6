#include "game/model/StorageModel.h"

#include "engine/data/ObjectReader.h"

#include "HudTestSupport.h"

namespace game::testing {
namespace {

// The HUD scene's notice over a store whose commits can be made to fail, as a
// full disk or a folder that cannot be written makes them.
class SaveStatusNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseRepositoryAssets();
        hud.canvas->SetActive(false);
        hud.world.scenes().SetBuilder(engine::ObjectReader::BuildScene);
        hud.world.scenes().LoadScene("Layer_HUD", engine::LoadSceneMode::Additive);
        hud.Step(2);
    }
    engine::Object* Notice() {
        engine::Object* root = hud.world.FindObject("HUDCanvas");
        return root ? hud.Find(root, "SaveStatus/Label") : nullptr;
    }
    bool Shown() {
        engine::Object* notice = Notice();
        return notice && notice->activeInHierarchy();
    }
    // A change for the store to commit, as play makes every second.
    void Play() {
        hud.Get<StorageModel>()->Add(eStorageItem::Dollars, 10);
        hud.StepSeconds(1.5);
    }

    HudTestWorld hud;
};

TEST_F(SaveStatusNoticeTest, ShowsWhileCommitsFailAndHidesOnceOneSucceeds) {
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->GetComponent<engine::UILabel>()->text, "Progress is not being saved");
    Play();
    EXPECT_FALSE(Shown()) << "commits succeed";

    hud.store->SimulateCommitFailure("disk I/O error");
    Play();
    EXPECT_TRUE(Shown());
    hud.StepSeconds(2);
    EXPECT_TRUE(Shown()) << "still failing: the changes wait in memory";
    EXPECT_TRUE(hud.store->HasPendingChanges());

    hud.store->SimulateCommitFailure("");
    hud.StepSeconds(0.5);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(hud.store->HasPendingChanges());
}

}  // namespace
}  // namespace game::testing
