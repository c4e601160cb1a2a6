/*
 * Runs the start-up path from a scene file to started contexts, using scenes and system object
 * files written into a temporary folder. Loading a scene runs the installer, which brings up the
 * main root and its system objects if they are not there yet, puts a game context root in its own
 * place and hands over its children. The tests step the world after each load and then look at the
 * object tree, the global injector and the captured log lines. Wake order reaches them through a
 * global list.
 */
#include "game/app/GameContextRoot.h"
#include "game/app/MainContextInstaller.h"
#include "game/app/MainContextRoot.h"
#include "game/core/GameUpdateProviderService.h"
#include "game/core/Signals.h"

#include "engine/core/Scene.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

#include "AppTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Written by the probes and read by the tests; SetUp clears it because a global outlives the
// fixture.
std::vector<std::string> g_woken;

// Notes its object's name when it wakes, and whether the game context's
// bindings were there to be had.
class WakeProbe : public engine::Component {
protected:
    void Awake() override {
        const bool context = engine::Injector::Global().Get<GameUpdateProviderService>() != nullptr;
        // The suffix turns a missing binding into a wrong name, so one list comparison checks both
        // the wake order and that the context was ready.
        g_woken.push_back(object().name() + (context ? "" : " (no main context)"));
    }
};

using Names = std::vector<std::string>;

Names NamesOf(const std::vector<std::shared_ptr<engine::Object>>& objects) {
    Names names;
    for (auto& o : objects) names.push_back(o->name());
    return names;
}

// Scenes and system objects written for the test: two module roots as
// system objects, and a game installer with three children between two
// other objects.
class InstallerTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Registered before a scene is loaded, since the scene file names the probe by this
        // string.
        engine::FieldRegistry::Get().Add<WakeProbe>("AppTest.WakeProbe");
        g_woken.clear();
        dir.Write("Resources/SystemPrefabs/A_Input.json",
                  R"({"name": "Input", "components": [{"type": "InputServiceRootContext"}]})");
        dir.Write("Resources/SystemPrefabs/B_Windows.json",
                  R"({"name": "Windows", "components": [{"type": "WindowsManagerRootContext"}]})");
        dir.Write("Scenes/Game.json", R"({"objects": [
            {"name": "Before"},
            {"name": "Installer", "components": [{"type": "GameContextInstaller"}], "children": [
                {"name": "First", "components": [{"type": "AppTest.WakeProbe"}]},
                {"name": "Second", "components": [{"type": "AppTest.WakeProbe"}]},
                {"name": "Third", "components": [{"type": "AppTest.WakeProbe"}]}]},
            {"name": "After"}]})");
        dir.Write(
            "Scenes/Extra.json",
            R"({"objects": [{"name": "Installer", "components": [{"type": "GameContextInstaller"}]}]})");
        UseAssets(dir.path());
    }
    // Call it only after an installer has run: the main root and its SystemPrefabs child must
    // exist.
    engine::Object* SystemPrefabs() {
        return &world().FindFirst<MainContextRoot>()->transform().Find("SystemPrefabs")->object();
    }

    testing_support::TempDir dir;
};

TEST_F(InstallerTest, TheNewRootTakesTheInstallersPlaceAndItsChildrenInOrder) {
    world().scenes().LoadScene("Game");
    Step();
    engine::Scene* scene = world().scenes().GetScene("Game");
    ASSERT_NE(scene, nullptr);
    // The root appears between its neighbours, at the installer's index 1, rather than at the end.
    EXPECT_EQ(NamesOf(scene->roots()), (Names{"Before", "GameplayCore.GameContextRoot", "After"}));
    engine::Object& root = world().FindFirst<GameContextRoot>()->object();
    EXPECT_EQ(NamesOf(root.transform().children()), (Names{"First", "Second", "Third"}));
    // Bare names also mean that the main context's bindings were there before the first child
    // woke.
    EXPECT_EQ(g_woken, (Names{"First", "Second", "Third"}));
    EXPECT_TRUE(world().FindAll<MainContextInstaller>().empty());
}

TEST_F(InstallerTest, TheFirstInstallerBringsUpTheSystemObjectsAndTheirContexts) {
    world().scenes().LoadScene("Game");
    Step();
    EXPECT_EQ(NamesOf(SystemPrefabs()->transform().children()), (Names{"Input", "Windows"}));
    EXPECT_NE(engine::Injector::Global().Get<BackButtonPressedSignal>(), nullptr);
    EXPECT_EQ(CountLines("context started: InputServiceContext"), 1u);
    EXPECT_EQ(CountLines("context started: WindowsManagerContext"), 1u);
}

TEST_F(InstallerTest, ASecondInstallerAddsOnlyItsOwnContext) {
    world().scenes().LoadScene("Game");
    Step();
    // Additive loading keeps Game alive, so its root and the one from Extra make two, while the
    // main root and the two system objects are not created again.
    world().scenes().LoadScene("Extra", engine::LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(world().FindAll<MainContextRoot>().size(), 1u);
    EXPECT_EQ(world().FindAll<GameContextRoot>().size(), 2u);
    EXPECT_EQ(SystemPrefabs()->transform().childCount(), 2);
    EXPECT_EQ(CountLines("context started: MainContext"), 1u);
    EXPECT_EQ(CountLines("context started: InputServiceContext"), 1u);
    EXPECT_EQ(CountLines("context started: GameContext"), 2u);
}

TEST_F(InstallerTest, TheMainRootAndSystemObjectsSurviveASceneReplacement) {
    world().scenes().LoadScene("Game");
    Step();
    // Loaded without the additive mode, this replaces Game: one game root remains, and the main
    // root keeps its two system objects.
    world().scenes().LoadScene("Extra");
    Step();
    EXPECT_EQ(world().FindAll<MainContextRoot>().size(), 1u);
    EXPECT_EQ(world().FindAll<GameContextRoot>().size(), 1u);
    EXPECT_EQ(SystemPrefabs()->transform().childCount(), 2);
    EXPECT_NE(engine::Injector::Global().Get<BackButtonPressedSignal>(), nullptr);
}

TEST_F(InstallerTest, ABrokenSystemObjectFailsTheRunNamingTheFile) {
    // The system object files are read when the installer runs, so one added after SetUp still
    // counts.
    dir.Write("Resources/SystemPrefabs/C_Broken.json",
              R"({"name": "Broken", "components": [{"type": "NoSuchComponent"}]})");
    world().scenes().LoadScene("Game");
    Step();
    EXPECT_TRUE(world().quitRequested());
    EXPECT_EQ(world().exitCode(), 1);
    bool named = false;
    for (const auto& line : lines())
        named |= line.find("SystemPrefabs/C_Broken.json") != std::string::npos;
    EXPECT_TRUE(named);
    // The two good files are still brought up; the broken one leaves no child behind.
    EXPECT_EQ(NamesOf(SystemPrefabs()->transform().children()), (Names{"Input", "Windows"}));
}

}  // namespace
}  // namespace game
