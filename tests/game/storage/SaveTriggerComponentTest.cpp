/*
 * Checks that SaveTriggerComponent writes the cached records when the application pauses, loses
 * focus or quits. The tests raise the application's static events by hand and then look into the
 * store of the storage test world. The opposite events, resuming and regaining focus, must write
 * nothing, and so must a disabled trigger.
 */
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
        // The record is changed directly, without going through a model, so no timed save is
        // waiting. Whatever turns up in the store was put there by the trigger.
        run.Storage()->Get<TestSave>()->Count = 3;
    }
    bool Written() const { return run.store->HasKey(TestSave::Key); }

    StorageTestWorld run;
    // The world's object owns the component, so this pointer is valid only as long as run is.
    SaveTriggerComponent* trigger = nullptr;
};

}  // namespace

TEST_F(SaveTriggerComponentTest, PauseWritesEveryRecordResumeNothing) {
    // Pause and focus carry opposite meanings in their flag: true means paused, but false means
    // focus lost. Both tests raise the harmless value first, while the store is still empty, so a
    // wrong write would show.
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
    // Enabling and disabling take effect at once: no frame is stepped between the switch and the
    // event.
    trigger->SetEnabled(false);
    engine::Application::quitting().Raise();
    EXPECT_FALSE(Written());
    trigger->SetEnabled(true);
    engine::Application::quitting().Raise();
    EXPECT_TRUE(Written());
}

namespace {

struct AppEventCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing and the events
    // are static.
    void (*raise)();
};

class SaveTriggerEventTest : public SaveTriggerComponentTest,
                             public ::testing::WithParamInterface<AppEventCase> {};

}  // namespace

TEST_P(SaveTriggerEventTest, EveryRecordIsCommittedInTheFrameOfTheEvent) {
    // Only 21 frames pass from here to the check, well short of the 60 a timed save waits, so the
    // commit must come from the event. Count is 3 from SetUp plus 1.
    run.Model()->Increment();
    run.Step(10);
    run.Other()->Add(-4);
    run.Step(10);
    GetParam().raise();
    // The event writes the records, and the step that follows completes the frame in which the
    // store commits them.
    run.Step();
    const engine::SettingsMap& committed = run.store->Committed();
    EXPECT_EQ(committed.at(std::string(TestSave::Key)),
              engine::SettingValue(R"({"Count":4,"Ratio":0.5,"FreshSave":false})"));
    EXPECT_EQ(committed.at(std::string(OtherSave::Key)),
              engine::SettingValue(R"({"Total":-4,"FreshSave":false})"));
    // Writing early does not cancel the model's own wait, so its timed save is still to come.
    EXPECT_TRUE(run.Model()->HasPendingSave());
}

INSTANTIATE_TEST_SUITE_P(
    AppEvent, SaveTriggerEventTest,
    ::testing::Values(
        AppEventCase{"Pause", [] { engine::Application::pauseChanged().Raise(true); }},
        AppEventCase{"FocusLoss", [] { engine::Application::focusChanged().Raise(false); }},
        AppEventCase{"Quit", [] { engine::Application::quitting().Raise(); }}),
    [](const auto& info) { return std::string(info.param.name); });
