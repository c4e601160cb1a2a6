#include "game/core/Signals.h"
#include "game/facilities/FacilityUpgradeZone.h"
#include "game/facilities/beggar/BeggarProcessingZone.h"
#include "game/facilities/beggar/BeggarZoneQueue.h"
#include "game/model/MapsModel.h"
#include "game/model/TutorialModel.h"
#include "game/model/config/ConfigsProviderService.h"
#include "support/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

// The shipped scenes and balance data, with the signal the street's signs use.
class StreetRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) problems.push_back(line);
        });
        auto configs = game::testing::ShippedConfigsService();
        ASSERT_TRUE(configs->All()) << configs->error();
        game::testing::GameTestOptions options;
        options.seed = 3;
        options.physics = true;
        options.tweens = true;
        options.scenes = true;
        options.configs = std::const_pointer_cast<Configs>(configs->All());
        options.configsService = configs;
        options.startSink = false;
        options.bind = [](engine::Context& c) {
            c.Bind<PlayerEnterenNewMapButtonSignal>().ToSingleton().CrossContext();
        };
        run = std::make_unique<game::testing::GameTestWorld>(std::move(options));
        run->world.scenes().onLoadFailed = [this](const std::string& m) { problems.push_back(m); };
    }
    void TearDown() override {
        run.reset();
        engine::Log::SetSink(nullptr);
    }

    std::unique_ptr<game::testing::GameTestWorld> run;
    std::vector<std::string> problems;
};

TEST_F(StreetRunTest, StreetComesToLifeWithItsLineWalkersAndMarkers) {
    run->world.scenes().LoadScene("MAP_Homeless");
    run->Step(3);
    EXPECT_TRUE(problems.empty()) << problems.front();

    BeggarZoneQueue* queue = run->world.FindFirst<BeggarZoneQueue>();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->Line().QueueTotalCapacity(), 7);
    EXPECT_EQ(queue->Line().QueueOccupiedCount(), 7);
    EXPECT_EQ(static_cast<int>(queue->ActiveUnits().size()), queue->UnitsOnScene());

    auto tutorial = run->Get<TutorialModel>();
    for (eTutorialMarkers marker :
         {eTutorialMarkers::beggar_processing, eTutorialMarkers::beggar_collect,
          eTutorialMarkers::beggar_upgrade}) {
        EXPECT_NE(tutorial->GetMarker(marker), nullptr) << ToString(marker);
    }
    ASSERT_NE(run->world.FindFirst<BeggarProcessingZone>(), nullptr);
    EXPECT_EQ(run->world.FindAll<FacilityUpgradeZone>().size(),
              1u);  // the shelter's waits for level 2

    // A minute of street life: cycles finish, the line moves on, walkers come and go.
    auto maps = run->Get<MapsModel>();
    for (int cycle = 0; cycle < 12; ++cycle) {
        maps->OnFacilityProcessingFinished.Raise({eFacility::Homeless_Production_BeggarArea, {}});
        run->Step(300);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_GE(queue->Line().QueueOccupiedCount(), 5);
    EXPECT_LE(static_cast<int>(queue->ActiveUnits().size()), queue->UnitsOnScene());
}

}  // namespace
