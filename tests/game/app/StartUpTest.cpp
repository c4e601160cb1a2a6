/*
 * Runs the real loader scene frame by frame and checks how it hands over to the game scene. The
 * fixture requests Main_Loader, which loads at the end of the first step; its command sequence
 * then signals the start, requests Main_Game, and signals the finish once the loader is gone. The
 * main root and its system objects outlast the swap, while the loader's root and bindings go with
 * its scene. The tests that use the signals step once first, so that the contexts binding them are
 * up.
 */
#include "game/app/GameContextRoot.h"
#include "game/app/LoaderContextRoot.h"
#include "game/app/MainContextInstaller.h"
#include "game/app/MainContextRoot.h"
#include "game/core/CoroutineProviderService.h"
#include "game/core/GameUpdateProviderService.h"
#include "game/core/Signals.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/inject/Command.h"
#include "engine/inject/Injector.h"
#include "engine/platform/DisplaySettings.h"

#include "AppTestSupport.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Lines = std::vector<std::string>;

// The real loader and game scenes and system objects, from the first frame.
class StartUpTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        world().scenes().LoadScene("Main_Loader");
    }
    template <class S>
    std::shared_ptr<S> Global() {
        return engine::Injector::Global().Get<S>();
    }
};

TEST_F(StartUpTest, LogsTheLoadsAndContextsInStartUpOrder) {
    Step(5);
    // The order is part of the check: the system contexts start before the main one, the loader's
    // comes after both, and the old scene is unloaded before the next one is reported loaded.
    EXPECT_EQ(lines(), (Lines{
                           "scene loaded: Main_Loader",
                           "context started: InputServiceContext",
                           "context started: JoystickContext",
                           "context started: LocalStorageContext",
                           "context started: UiOverlayToolsContext",
                           "context started: VibratorServiceContext",
                           "context started: WindowsManagerContext",
                           "context started: MainContext",
                           "context started: LoaderContext",
                           "scene unloaded: Main_Loader",
                           "scene loaded: Main_Game",
                           "context started: GameContext",
                       }));
}

TEST_F(StartUpTest, EndsInTheGameSceneWithOneMainRootHoldingTheSystemObjects) {
    Step(5);
    EXPECT_EQ(world().scenes().ActiveSceneName(), "Main_Game");
    ASSERT_EQ(world().FindAll<MainContextRoot>().size(), 1u);
    engine::Object& mainRoot = world().FindFirst<MainContextRoot>()->object();
    EXPECT_EQ(mainRoot.name(), "GameplayCore.MainContextRoot");
    // Being in the persistent scene is what keeps the root alive when Main_Game replaces
    // Main_Loader.
    EXPECT_EQ(mainRoot.scene(), &world().scenes().persistentScene());

    engine::Transform* prefabs = mainRoot.transform().Find("SystemPrefabs");
    ASSERT_NE(prefabs, nullptr);
    Lines names;
    for (auto& child : prefabs->children()) names.push_back(child->name());
    EXPECT_EQ(names,
              (Lines{"InputServiceContext", "JoystickContext", "LocalStorageContext",
                     "UiOverlayToolsContext", "VibratorServiceContext", "WindowsManagerContext"}));

    auto* update = world().FindFirst<GameUpdateProviderService>();
    auto* routines = world().FindFirst<CoroutineProviderService>();
    ASSERT_TRUE(update && routines);
    EXPECT_EQ(update->transform().parent(), &mainRoot.transform());
    // The injector must hand out the very component found in the world, not a second instance.
    EXPECT_EQ(Global<GameUpdateProviderService>().get(), update);
    EXPECT_EQ(Global<CoroutineProviderService>().get(), routines);

    ASSERT_NE(world().FindFirst<GameContextRoot>(), nullptr);
    EXPECT_EQ(world().FindFirst<GameContextRoot>()->object().name(),
              "GameplayCore.GameContextRoot");
    EXPECT_EQ(world().FindFirst<LoaderContextRoot>(), nullptr);
    EXPECT_TRUE(world().FindAll<MainContextInstaller>().empty());
    // This signal could still be fetched while the loader was up, so a null here shows that its
    // binding went with the loader's context.
    EXPECT_EQ(Global<LoaderContextStartSignal>(), nullptr)
        << "the loader context's bindings outlived it";
}

TEST_F(StartUpTest, TheLoaderSetsTheFramePacing) {
    Step(5);
    EXPECT_FALSE(engine::DisplaySettings::vSync());
    EXPECT_EQ(engine::DisplaySettings::targetFrameRate(), 60);
}

TEST_F(StartUpTest, TheLoaderSequenceHoldsWhileItsSceneAndContextAreReplaced) {
    // The count is static and may include sequences started elsewhere, so the checks below use the
    // difference from this value.
    const size_t heldBefore = engine::CommandSequence::RunningCount();
    Step();  // Main_Loader loads at the end of frame 1; its sequence starts and holds
    ASSERT_NE(world().FindFirst<LoaderContextRoot>(), nullptr);
    EXPECT_EQ(engine::CommandSequence::RunningCount(), heldBefore + 1);

    std::vector<std::pair<std::string, int64_t>> events;
    // The address of this local only marks whose listeners these are.
    int owner = 0;
    Global<SceneLoadStartSignal>()->AddListener(&owner, [&](Scenes::Static scene) {
        EXPECT_EQ(scene, Scenes::Static::Main_Game);
        events.push_back({"start", engine::Time::frameCount()});
    });
    Global<SceneLoadFinishSignal>()->AddListener(&owner, [&](Scenes::Static scene) {
        EXPECT_EQ(scene, Scenes::Static::Main_Game);
        events.push_back({"finish with loader gone", engine::Time::frameCount()});
        // Main_Loader was replaced at the end of frame 2, so the finish signal in frame 3 no
        // longer finds its root.
        EXPECT_EQ(world().FindFirst<LoaderContextRoot>(), nullptr);
        // The game's own start sequence now waits for consent.
        EXPECT_EQ(engine::CommandSequence::RunningCount(), heldBefore + 1)
            << "released before the finish signal";
    });

    Step();  // the start signal and the request; Main_Game replaces Main_Loader at the end
    EXPECT_EQ(world().FindFirst<LoaderContextRoot>(), nullptr);
    EXPECT_EQ(world().scenes().ActiveSceneName(), "Main_Game");
    // And the game start, held at consent.
    EXPECT_EQ(engine::CommandSequence::RunningCount(), heldBefore + 2);

    Step(3);
    using Events = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(events, (Events{{"start", 2}, {"finish with loader gone", 3}}));
    // Over the base, the count goes to 1 for the loader alone after frame 1, to 2 with the game
    // start added after frame 2, and back to 1 when the loader's sequence is released, which
    // happens before the finish listeners run in frame 3.
    EXPECT_EQ(engine::CommandSequence::RunningCount(), heldBefore + 1);
}

TEST_F(StartUpTest, TheLoaderSequenceRunsOnlyOnce) {
    Step();
    int starts = 0;
    int owner = 0;
    Global<SceneLoadStartSignal>()->AddListener(&owner, [&](Scenes::Static) { ++starts; });
    // The sequence already started in frame 1, so this further dispatch must not lead to a second
    // start signal or a second load of Main_Game.
    Global<LoaderContextStartSignal>()->Dispatch();
    Step(5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(CountLines("scene loaded: Main_Game"), 1u);
}

}  // namespace
}  // namespace game
