/*
 * Checks where a world gets its store, analytics and URL opener. A run environment given to the
 * world supplies the parts it was built with and fills absent ones with twins; a world without one
 * gets a set of its own.
 */
#include "game/app/LocalStorageContext.h"
#include "game/app/RunEnvironment.h"

#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/store/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(RunEnvironmentTest, TheStoreARunnerGivesItsWorldIsTheOneTheContextsBind) {
    auto store = std::make_shared<engine::MemorySettingsStore>();
    engine::World world;
    world.Own(std::make_unique<RunEnvironment>(store, nullptr));
    // With both manual flags the context is left to the explicit Start below, when the environment
    // is already in place.
    LocalStorageContext context(world.CreateObject("LocalStorage"),
                                engine::ManualMapping | engine::ManualLaunch);
    context.Start();
    EXPECT_EQ(engine::Injector::Global().Get<engine::ISettingsStore>(), store);
    const RunEnvironment& run = world.Service<RunEnvironment>();
    EXPECT_NE(run.Analytics(), nullptr);  // the missing parts are twins
    EXPECT_NE(run.UrlOpener(), nullptr);
}

TEST(RunEnvironmentTest, EachWorldWithoutARunnerGetsTwinsOfItsOwn) {
    std::shared_ptr<engine::ISettingsStore> first;
    {
        engine::World world;
        // Holding the first store past its world keeps its address in use, so different pointers
        // really mean different stores.
        first = world.Service<RunEnvironment>().Store();
        first->SetString("Key", "from the first run");
    }
    engine::World world;
    const RunEnvironment& run = world.Service<RunEnvironment>();
    ASSERT_NE(run.Store(), nullptr);
    EXPECT_NE(run.Store(), first);
    EXPECT_FALSE(run.Store()->HasKey("Key"));
}

}  // namespace
}  // namespace game
