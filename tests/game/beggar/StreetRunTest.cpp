/*
 * Loads the real homeless map with the game's own balance data and lets it run for a minute of
 * game time. SetUp installs the log sink, physics, tweens, the scene builder and a started
 * context, in that order, before the test loads the scene. Warnings, errors and failed loads
 * gather in one list, which has to stay empty while the test raises finished cycles and watches
 * the queue.
 */
#include "game/model/ModelTestWorld.h"

#include "game/model/config/ConfigsProviderService.h"
#include "game/core/Signals.h"
#include "game/facilities/FacilityUpgradeZone.h"
#include "game/facilities/beggar/BeggarProcessingZone.h"
#include "game/facilities/beggar/BeggarZoneQueue.h"
#include "game/model/TutorialModel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace game;

namespace {

std::filesystem::path RepoAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
}

// The game's balance data and the signals the street's zones and signs use.
class StreetContext : public game::testing::ModelTestContext {
public:
    // The base is built first, so configs->All() is read before configs is moved into the member.
    // The cast is needed because All() gives a pointer to const data and the base takes a mutable
    // one.
    StreetContext(engine::Object* view, std::shared_ptr<engine::ISettingsStore> store,
                  std::shared_ptr<ConfigsProviderService> configs, std::shared_ptr<engine::AnalyticsSink> sink,
                  std::shared_ptr<IOverlaySpawner> overlay)
        : ModelTestContext(view, std::move(store), std::const_pointer_cast<Configs>(configs->All()), std::move(sink),
                           std::move(overlay)),
          _configs(std::move(configs)) {}

protected:
    void MapBindings() override {
        ModelTestContext::MapBindings();
        // Binds the same provider whose data the models were given, so zones and models read the
        // same configs. _configs is set by the time Start is called.
        Bind<ConfigsProviderService>().ToValue(_configs).CrossContext();
        Bind<PlayerEnterenNewMapButtonSignal>().ToSingleton().CrossContext();
    }

private:
    std::shared_ptr<ConfigsProviderService> _configs;
};

class StreetRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(3);
        engine::Resources::SetRoot(RepoAssets());
        engine::Templates::ClearCache();
        // Installed before anything is loaded, so that warnings from the configs and the context
        // count as problems too.
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) problems.push_back(line);
        });
        engine::PhysicsWorld::Install(world);
        engine::TweenManager::Install(world);
        world.scenes().SetBuilder(engine::ObjectReader::BuildScene);
        world.scenes().onLoadFailed = [this](const std::string& m) { problems.push_back(m); };
        auto configs = std::make_shared<ConfigsProviderService>();
        // Stops the set-up with the provider's own error, since the context's constructor needs
        // the data.
        ASSERT_TRUE(configs->All()) << configs->error();
        context = std::make_unique<StreetContext>(world.CreateObject("MainContext"),
                                                  std::make_shared<engine::MemorySettingsStore>(), configs,
                                                  std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording()),
                                                  std::make_shared<game::testing::TestOverlay>());
        context->Start();
        context->GetInstance<MapsModel>();
    }
    void TearDown() override {
        context.reset();
        // The sink captures this fixture and must not outlive it; the context is taken down first,
        // while its messages can still be collected.
        engine::Log::SetSink(nullptr);
        engine::Templates::ClearCache();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }

    // Declared before the context, so the world is still there when the context is destroyed, even
    // if TearDown did not reset it.
    engine::World world;
    std::unique_ptr<StreetContext> context;
    std::vector<std::string> problems;
};

TEST_F(StreetRunTest, StreetComesToLifeWithItsLineWalkersAndMarkers) {
    world.scenes().LoadScene("MAP_Homeless");
    Step(3);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    BeggarZoneQueue* queue = world.FindFirst<BeggarZoneQueue>();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->Line().QueueTotalCapacity(), 7);
    EXPECT_EQ(queue->Line().QueueOccupiedCount(), 7);
    // The places in line count towards UnitsOnScene, and the walkers make up the rest.
    EXPECT_EQ(static_cast<int>(queue->ActiveUnits().size()), queue->UnitsOnScene());

    auto tutorial = context->GetInstance<TutorialModel>();
    for (eTutorialMarkers marker : {eTutorialMarkers::beggar_processing, eTutorialMarkers::beggar_collect,
                                    eTutorialMarkers::beggar_upgrade}) {
        EXPECT_NE(tutorial->GetMarker(marker), nullptr) << ToString(marker);
    }
    ASSERT_NE(world.FindFirst<BeggarProcessingZone>(), nullptr);
    EXPECT_EQ(world.FindAll<FacilityUpgradeZone>().size(), 1u);  // the shelter's waits for level 2

    // A minute of street life: cycles finish, the line moves on, walkers come and go.
    auto maps = context->GetInstance<MapsModel>();
    // 12 cycles of 300 frames are 12 x 5 s = 60 s at 60 frames a second.
    for (int cycle = 0; cycle < 12; ++cycle) {
        maps->OnFacilityProcessingFinished.Raise({eFacility::Homeless_Production_BeggarArea, {}});
        Step(300);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
    // A departure is not always refilled at once, so up to two of the seven places may be empty
    // here.
    EXPECT_GE(queue->Line().QueueOccupiedCount(), 5);
    // An upper bound only, because NPCs waiting in the pool are not active.
    EXPECT_LE(static_cast<int>(queue->ActiveUnits().size()), queue->UnitsOnScene());
}

}  // namespace
