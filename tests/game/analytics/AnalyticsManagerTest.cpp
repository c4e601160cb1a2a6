/*
 * Checks the analytics manager through a real injection context: the exact JSON line for each
 * tracked event, and the play time it keeps between sessions. The context binds a memory store, a
 * recording sink and the manager, and the tests read results back from that store and sink. Play
 * time advances with world steps, so a test sets a starting value with Restart, steps the world
 * and then compares.
 */
#include "game/analytics/AnalyticsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/inject/Context.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/store/MemorySettingsStore.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class AnalyticsContext : public engine::Context {
public:
    AnalyticsContext(engine::Object* view, std::shared_ptr<engine::ISettingsStore> store,
                     std::shared_ptr<engine::AnalyticsSink> sink)
        : engine::Context(view, engine::ManualMapping | engine::ManualLaunch),
          _store(std::move(store)),
          _sink(std::move(sink)) {}

protected:
    void MapBindings() override {
        // The store and sink are bound as ready-made values, so the fixture keeps its own handles
        // to the very objects the manager uses.
        Bind<engine::ISettingsStore>().ToValue(_store).CrossContext();
        Bind<engine::AnalyticsSink>().ToValue(_sink).CrossContext();
        Bind<AnalyticsManager>().ToSingleton().CrossContext();
    }

private:
    std::shared_ptr<engine::ISettingsStore> _store;
    std::shared_ptr<engine::AnalyticsSink> _sink;
};

// The world is declared first and so destroyed last, after the manager and the context whose view
// object it owns.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Begin(); }
    void TearDown() override {
        context.reset();
    }
    // Also used by Restart. Starting the sink first means events go to its written lines rather
    // than being held back.
    void Begin() {
        sink->Start();
        context = std::make_unique<AnalyticsContext>(world.CreateObject("Main"), store, sink);
        context->Start();
        manager = context->GetInstance<AnalyticsManager>();
    }
    // Simulates a new session over the same store. The old manager and context are released before
    // the time is written, and the new manager is built afterwards so that it picks up that value.
    void Restart(double storedTime) {
        manager.reset();
        context.reset();
        store->SetFloat(AnalyticsManager::_gameTimeKey, storedTime);
        Begin();
    }
    // Needs at least one written event, since back() on an empty list is undefined.
    const std::string& LastLine() const { return sink->Written().back(); }
    // The -1 default tells a missing key apart from a stored zero.
    double StoredTime() const { return store->GetFloat(AnalyticsManager::_gameTimeKey, -1); }

    engine::World world;
    std::shared_ptr<engine::MemorySettingsStore> store =
        std::make_shared<engine::MemorySettingsStore>();
    std::shared_ptr<engine::AnalyticsSink> sink =
        std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording());
    std::unique_ptr<AnalyticsContext> context;
    std::shared_ptr<AnalyticsManager> manager;
};

}  // namespace

TEST_F(AnalyticsManagerTest, EveryEventHasItsNameParametersAndTime) {
    // No frame has been stepped, so the time stays at 0.0 throughout. Whole lines are compared,
    // which fixes the order of the keys and the fact that numbers are sent as strings.
    manager->TrackGDPR(eGdprStatus::show);
    EXPECT_EQ(LastLine(), R"({"event":"gdpr_request","params":{"status":"show","time":"0.0"}})");
    manager->TrackGDPR(eGdprStatus::accept);
    EXPECT_EQ(LastLine(), R"({"event":"gdpr_request","params":{"status":"accept","time":"0.0"}})");
    manager->TrackMap(eMap::Flats, eMapTrackType::unlocked);
    EXPECT_EQ(
        LastLine(),
        R"({"event":"progress","params":{"level":"2","name":"map_Flats_unlocked","time":"0.0"}})");
    manager->TrackMap(eMap::Mansion, eMapTrackType::loaded);
    EXPECT_EQ(
        LastLine(),
        R"({"event":"progress","params":{"level":"3","name":"map_Mansion_loaded","time":"0.0"}})");
    manager->TrackAccountLevel(12);
    EXPECT_EQ(LastLine(),
              R"({"event":"progress","params":{"level":"12","name":"player_level","time":"0.0"}})");
    manager->TrackFacilityProgress(eFacility::Mansion_Idle_Vault, 2);
    EXPECT_EQ(
        LastLine(),
        R"({"event":"progress","params":{"level":"2","name":"Mansion_Idle_Vault","time":"0.0"}})");
    manager->TrakTutorial(eTutorialSteps::s2_flats_food_speed_refill);
    EXPECT_EQ(
        LastLine(),
        R"({"event":"tutorial","params":{"step":"s2_flats_food_speed_refill","step_number":"7","time":"0.0"}})");
}

TEST_F(AnalyticsManagerTest, TimeHasOneDecimal) {
    // The pairs around 37.55 check rounding in both directions, and 19.96 checks that it carries
    // into the whole part, giving 20.0.
    const std::vector<std::pair<double, std::string>> cases{{0, "0.0"},      {37.54, "37.5"},
                                                            {37.56, "37.6"}, {19.96, "20.0"},
                                                            {9.04, "9.0"},   {86400.5, "86400.5"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(AnalyticsManager::FormatTime(seconds), text) << seconds;
}

TEST_F(AnalyticsManagerTest, PlayTimeCarriesOverFromTheStoreIntoTheEvents) {
    Restart(37);
    // 37 + 0.54 = 37.54, sent as 37.5.
    world.Step(0.54);
    manager->TrackAccountLevel(2);
    EXPECT_EQ(LastLine(),
              R"({"event":"progress","params":{"level":"2","name":"player_level","time":"37.5"}})");
}

TEST_F(AnalyticsManagerTest, PlayTimeIsRewrittenEveryFrameOfEachTenthSecond) {
    Restart(19.9);
    // 19.95 is still in second 19, which is not a multiple of ten, so the stored value is left
    // alone. The next step reaches 20.05 and stores the whole second, 20.
    world.Step(0.05);
    EXPECT_DOUBLE_EQ(StoredTime(), 19.9);
    world.Step(0.1);
    EXPECT_EQ(StoredTime(), 20.0);
    // Eighteen steps of 0.05 go from 20.05 to 20.95, all within second 20. Zeroing the key before
    // each step proves that every one of these frames writes again.
    for (int i = 0; i < 18; ++i) {
        store->SetFloat(AnalyticsManager::_gameTimeKey, 0);
        world.Step(0.05);
        EXPECT_EQ(StoredTime(), 20.0) << manager->GameTime();
    }
    store->SetFloat(AnalyticsManager::_gameTimeKey, 0);
    // This reaches 21.05, past the saving second, so the zero must survive.
    world.Step(0.1);
    EXPECT_GE(manager->GameTime(), 21.0);
    EXPECT_EQ(StoredTime(), 0.0);
}

TEST_F(AnalyticsManagerTest, NothingIsStoredInTheFirstSecond) {
    // 59 frames make about 0.98 s. Second 0 is also a multiple of ten, but it must not cause a
    // save.
    for (int i = 0; i < 59; ++i) world.Step(1.0 / 60);
    EXPECT_FALSE(store->HasKey(AnalyticsManager::_gameTimeKey));
}

TEST_F(AnalyticsManagerTest, FocusChangesAndQuitStoreTheWholeSeconds) {
    Restart(100);
    // 103.7, 104.7 and 105.7 fall in seconds that are not multiples of ten, so the stored 103, 104
    // and 105 can only come from the focus and quit events. Both gaining and losing focus save.
    world.Step(3.7);
    engine::Application::focusChanged().Raise(true);
    EXPECT_EQ(StoredTime(), 103.0);
    world.Step(1.0);
    engine::Application::focusChanged().Raise(false);
    EXPECT_EQ(StoredTime(), 104.0);
    world.Step(1.0);
    engine::Application::quitting().Raise();
    EXPECT_EQ(StoredTime(), 105.0);
}

TEST_F(AnalyticsManagerTest, PlayTimeCountsGameTime) {
    Restart(50);
    // Two seconds at half speed add one second of play time: 50 + 1 = 51. The scale is static, so
    // it is put back before the check.
    engine::Time::SetTimeScale(0.5f);
    world.Step(2.0);
    engine::Time::SetTimeScale(1);
    EXPECT_DOUBLE_EQ(manager->GameTime(), 51.0);
}
