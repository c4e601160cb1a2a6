#include "game/storage/SaveTriggerComponent.h"
#include "game/storage/StorageTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

class SaveTriggerComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        trigger = run.world.CreateObject("SystemPrefabs")->AddComponent<SaveTriggerComponent>();
        run.Storage()->Get<TestSave>()->Count = 3;
    }
    bool Written() const { return run.store->HasKey(TestSave::Key); }

    StorageTestWorld run;
    SaveTriggerComponent* trigger = nullptr;
};

}  // namespace

TEST_F(SaveTriggerComponentTest, PauseWritesEveryRecordResumeNothing) {
    engine::Application::pauseChanged().Raise(false);
    EXPECT_FALSE(Written());
    engine::Application::pauseChanged().Raise(true);
    EXPECT_EQ(run.store->GetString(TestSave::Key), R"({"Count":3,"Ratio":0.5,"FreshSave":false})");
}

TEST_F(SaveTriggerComponentTest, FocusLossWritesRegainingFocusNothing) {
    engine::Application::focusChanged().Raise(true);
    EXPECT_FALSE(Written());
    engine::Application::focusChanged().Raise(false);
    EXPECT_TRUE(Written());
}

TEST_F(SaveTriggerComponentTest, QuitWrites) {
    engine::Application::quitting().Raise();
    EXPECT_TRUE(Written());
}

TEST_F(SaveTriggerComponentTest, DisabledTriggerWritesNothing) {
    trigger->SetEnabled(false);
    engine::Application::quitting().Raise();
    EXPECT_FALSE(Written());
    trigger->SetEnabled(true);
    engine::Application::quitting().Raise();
    EXPECT_TRUE(Written());
}
