#include "game/ui/overlay/UiOverlayInputBlockerController.h"
#include "game/ui/overlay/UiOverlayNonInteractiveController.h"
#include "game/ui/overlay/UiOverlayScreenController.h"
#include "game/ui/overlay/UiOverlayUiBlockerController.h"

#include "engine/inject/Context.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"
#include "UiTestSupport.h"

#include <fstream>
#include <sstream>

namespace game::testing {
namespace {

// The bindings UiOverlayToolsContext makes.
class OverlayTestContext : public engine::Context {
public:
    explicit OverlayTestContext(engine::Object* view) : engine::Context(view, engine::ManualMapping | engine::ManualLaunch) {}

protected:
    void MapBindings() override {
        Bind<UiOverlayScreenController>().ToChildObject().CrossContext();
        Bind<UiOverlayNonInteractiveController>().ToChildObject().CrossContext();
        Bind<UiOverlayInputBlockerController>().ToChildObject().CrossContext();
        Bind<UiOverlayUiBlockerController>().ToChildObject().CrossContext();
        Bind<IOverlaySpawner>().ToChildObject().CrossContext();
    }
};

class UiOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(RepositoryAssets() / "Templates/System/Overlay.json");
        std::stringstream text;
        text << in.rdbuf();
        root.Write("Templates/System/Overlay.json", text.str());
        root.Write("Templates/Hint.json",
                   R"({"name": "Hint", "components": [{"type": "RectTransform", "Size": [200, 200]}, {"type": "Image"}]})");
        engine::Resources::SetRoot(root.path());
        engine::Templates::ClearCache();
        InstallUi(world);
        engine::Object* view = world.CreateObject("UiOverlayToolsContext");
        ASSERT_NE(engine::Templates::Instantiate("System/Overlay", &view->transform()), nullptr);
        context = std::make_unique<OverlayTestContext>(view);
        context->Start();
        screen = context->GetInstance<UiOverlayScreenController>().get();
        nonInteractive = context->GetInstance<UiOverlayNonInteractiveController>().get();
        inputBlocker = context->GetInstance<UiOverlayInputBlockerController>().get();
        uiBlocker = context->GetInstance<UiOverlayUiBlockerController>().get();
        ASSERT_TRUE(screen && nonInteractive && inputBlocker && uiBlocker);
    }
    void TearDown() override { UseRepositoryAssets(); }

    bool TouchIsTaken() const { return engine::UISystem::Current()->IsOverUI({360, 640}); }

    testing_support::TempDir root;
    engine::World world;
    std::unique_ptr<OverlayTestContext> context;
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
    inputBlocker->OnUiBlockStatusUpdate.Add(this, [&] { seen.push_back(inputBlocker->IsUiBlocked()); });
    inputBlocker->Block();
    EXPECT_TRUE(TouchIsTaken());
    inputBlocker->Unblock();
    inputBlocker->Unblock();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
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
    EXPECT_EQ(nonInteractive->SpawnObject<UiOverlayScreenController>("Hint"), nullptr);
    world.Step(FRAME);
    EXPECT_EQ(nonInteractive->holder()->childCount(), 0);
}

TEST_F(UiOverlayTest, TheNonInteractiveLayerIsTheModelsOverlaySpawner) {
    auto spawner = context->GetInstance<IOverlaySpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner.get(), static_cast<IOverlaySpawner*>(nonInteractive));
}

}  // namespace
}  // namespace game::testing
