/*
 * Builds the screen overlay from the shipped template in a bare world and starts its context,
 * which supplies the four controllers under test. Most checks compare what a controller reports
 * about itself with whether the UI system takes a touch at one point on the screen. The remaining
 * ones cover spawning objects into the layer that ignores touches, including spawns that fail.
 */
#include "game/ui/overlay/UiOverlayInputBlockerController.h"
#include "game/ui/overlay/UiOverlayNonInteractiveController.h"
#include "game/ui/overlay/UiOverlayScreenController.h"
#include "game/ui/overlay/UiOverlayUiBlockerController.h"

#include "game/app/UiOverlayToolsContext.h"
#include "game/model/IOverlaySpawner.h"
#include "support/GameTestWorld.h"
#include "support/RepositoryAssets.h"

#include "UiTestSupport.h"
#include "engine/data/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::testing {
namespace {

// A bare World with the UI event system over the shipped overlay template and
// a hint of the test's own.
GameTestOptions OverlayOptions() {
    GameTestOptions options;
    // Template paths mapped to their contents. The hint carries an image, the kind of component
    // that could catch a touch.
    options.files = {
        {"Templates/System/Overlay.json",
         testing_support::RepositoryText("Templates/System/Overlay.json")},
        {"Templates/Hint.json",
         R"({"name": "Hint", "components": [{"type": "RectTransform", "Size": [200, 200]}, {"type": "Image"}]})"}};
    options.ui = true;
    // The fixture creates the only context it needs by itself.
    options.context = false;
    return options;
}

// The screen overlay as UiOverlayToolsContext publishes it.
class UiOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object* view = run.world.CreateObject(UiOverlayToolsContext::Name);
        ASSERT_NE(engine::Templates::Instantiate("System/Overlay", &view->transform()), nullptr);
        // The flags hold back automatic mapping and launch, so the controllers are asked for only
        // after Start.
        context = std::make_unique<UiOverlayToolsContext>(
            view, engine::ManualMapping | engine::ManualLaunch);
        context->Start();
        // The shared pointers are dropped at once and plain pointers kept, so these are valid only
        // as long as the context holds its instances.
        screen = context->GetInstance<UiOverlayScreenController>().get();
        nonInteractive = context->GetInstance<UiOverlayNonInteractiveController>().get();
        inputBlocker = context->GetInstance<UiOverlayInputBlockerController>().get();
        uiBlocker = context->GetInstance<UiOverlayUiBlockerController>().get();
        ASSERT_TRUE(screen && nonInteractive && inputBlocker && uiBlocker);
    }

    // Asks the UI system directly, so a change made by a controller shows without a world step.
    bool TouchIsTaken() const { return engine::UISystem::Current()->IsOverUI({360, 640}); }

    // Declared before the context, so the world still exists while the context is destroyed.
    GameTestWorld run{OverlayOptions()};
    std::unique_ptr<UiOverlayToolsContext> context;
    UiOverlayScreenController* screen = nullptr;
    UiOverlayNonInteractiveController* nonInteractive = nullptr;
    UiOverlayInputBlockerController* inputBlocker = nullptr;
    UiOverlayUiBlockerController* uiBlocker = nullptr;
};

TEST_F(UiOverlayTest, StartsHiddenAndUnblockedLettingTouchesThrough) {
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(uiBlocker->IsUiBlocked());
    EXPECT_FALSE(inputBlocker->IsUiBlocked());
    EXPECT_FALSE(TouchIsTaken());
}

TEST_F(UiOverlayTest, TheCoverBlocksTouchesOnlyWhileShown) {
    screen->Show();
    EXPECT_TRUE(screen->IsShown());
    EXPECT_TRUE(TouchIsTaken());
    screen->Hide();
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(TouchIsTaken());
}

TEST_F(UiOverlayTest, TheUiBlockerCatchesTouchesWhileBlocked) {
    uiBlocker->Block();
    EXPECT_TRUE(uiBlocker->IsUiBlocked());
    EXPECT_TRUE(TouchIsTaken());
    uiBlocker->Unblock();
    EXPECT_FALSE(uiBlocker->IsUiBlocked());
    EXPECT_FALSE(TouchIsTaken());
}

TEST_F(UiOverlayTest, TheInputBlockerReportsEachChangeAfterMakingIt) {
    std::vector<bool> seen;
    // The listener reads the state instead of receiving it, so the recorded values prove that the
    // change comes before the report.
    inputBlocker->OnUiBlockStatusUpdate.Add(this,
                                            [&] { seen.push_back(inputBlocker->IsUiBlocked()); });
    inputBlocker->Block();
    EXPECT_TRUE(TouchIsTaken());
    inputBlocker->Unblock();
    // Unblocking twice is reported twice, even though the second call changes nothing.
    inputBlocker->Unblock();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
    // The listener refers to the local vector, and the controller outlives this function, so it
    // has to be removed here.
    inputBlocker->OnUiBlockStatusUpdate.RemoveAll(this);
}

TEST_F(UiOverlayTest, SpawnedObjectsGoUnderTheHolderAndTakeNoTouches) {
    engine::Object* hint = nonInteractive->SpawnObject("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->transform().parent(), nonInteractive->holder());
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_FALSE(TouchIsTaken());
    EXPECT_NE(nonInteractive->SpawnObject<engine::UIImage>("Hint"), nullptr);
}

TEST_F(UiOverlayTest, ASpawnThatFailsGivesNothing) {
    LogCapture log;
    EXPECT_EQ(nonInteractive->SpawnObject("NoSuchTemplate"), nullptr);
    // This template exists but lacks the requested component, so the spawn must leave no object
    // behind either.
    EXPECT_EQ(nonInteractive->SpawnObject<UiOverlayScreenController>("Hint"), nullptr);
    // Lets a deferred destruction finish before the children are counted.
    run.Step();
    EXPECT_EQ(nonInteractive->holder()->childCount(), 0);
}

TEST_F(UiOverlayTest, TheNonInteractiveLayerIsTheModelsOverlaySpawner) {
    auto spawner = context->GetInstance<IOverlaySpawner>();
    ASSERT_NE(spawner, nullptr);
    // The cast gives the address of the interface part, so equal pointers mean the same object and
    // not merely another spawner.
    EXPECT_EQ(spawner.get(), static_cast<IOverlaySpawner*>(nonInteractive));
}

}  // namespace
}  // namespace game::testing
