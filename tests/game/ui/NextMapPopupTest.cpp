/*
 * Drives the next-map popup through the window service inside a full test world. The fixture first
 * makes the next map active, then a test sends a request and inspects the object tree under the
 * windows canvas. The popup shows the map that is current when it opens, so that order matters.
 * What the continue button does is seen from outside, through the dispatches of LoadNextMapSignal
 * that the fixture counts.
 */
#include "game/ui/popups/NextMapPopup.h"

#include "game/ui/buttons/UIBasicButton.h"
#include "game/ui/popups/ConsentWindow.h"
#include "game/ui/windows/SettingsWindow.h"
#include "game/ui/windows/WindowsCanvas.h"
#include "game/ui/windows/WindowsService.h"

#include "game/core/Signals.h"
#include "game/model/MapsModel.h"
#include "support/GameTestWorld.h"

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game::testing {
namespace {

constexpr const char* FLATS_PREVIEW = "Textures/Previews/Flats.png";

// Index 1 is the map that one SetNextMapAsActive call reaches from a fresh start, so this is the
// path the popup has to show.
std::shared_ptr<Configs> ConfigsWithPreviews() {
    auto configs = MakeConfigs();
    configs->Maps.Maps[1].CurrentLevelPreview = FLATS_PREVIEW;
    return configs;
}

// The models with the preview configs, the window manager and the UI event system.
GameTestOptions PopupOptions() {
    GameTestOptions options;
    options.ui = true;
    options.configs = ConfigsWithPreviews();
    options.windows = true;
    // One shared instance of the signal is needed: the fixture listens on the same object that the
    // popup dispatches.
    options.bind = [](engine::Context& c) {
        c.Bind<LoadNextMapSignal>().ToSingleton().CrossContext();
    };
    return options;
}

class NextMapPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObject = models.windowsCanvas;
        ASSERT_NE(canvasObject, nullptr);
        service = models.Get<WindowsService>();
        signal = models.Get<LoadNextMapSignal>();
        signal->AddListener(this, [this] { ++dispatched; });
        // What the level-up command does before it asks for the popup.
        models.Get<MapsModel>()->SetNextMapAsActive();
    }

    bool Open() { return service->RequestWindow(std::make_shared<NextMapPopupRequest>()); }
    NextMapPopup* Popup() const {
        auto found = canvasObject->GetComponentsInChildren<NextMapPopup>(true);
        return found.empty() ? nullptr : found.front();
    }
    // Call this only once the popup exists, since Popup() is used without a check. A path that
    // leads nowhere gives null.
    engine::Object* Find(const char* path) const {
        engine::Transform* t = Popup()->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    // True only for exactly one report, so a missing and a repeated one both fail. The quotes are
    // part of the search, which keeps a longer event name from matching.
    bool SentUnlocked(const char* map) const {
        int count = 0;
        for (const std::string& line : models.sink->Written()) {
            if (line.find(std::string("\"map_") + map + "_unlocked\"") != std::string::npos)
                ++count;
        }
        return count == 1;
    }

    // Declared before the shared pointers below, so it is destroyed after they have let go.
    GameTestWorld models{PopupOptions()};
    engine::Object* canvasObject = nullptr;
    std::shared_ptr<WindowsService> service;
    std::shared_ptr<LoadNextMapSignal> signal;
    int dispatched = 0;
};

TEST_F(NextMapPopupTest, TheTemplateIsRegisteredAndTheConsentWindowIsNotAWindow) {
    EXPECT_TRUE(service->IsRegistered(typeid(NextMapPopup)));
    EXPECT_TRUE(service->IsRegistered(typeid(SettingsWindow)));
    EXPECT_FALSE(service->IsRegistered(typeid(ConsentWindow)));
    EXPECT_EQ(service->RegisteredCount(), 2u);
}

TEST_F(NextMapPopupTest, OpeningShowsTheNewCurrentMapsPreviewAndReportsItUnlocked) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(Find("Content/Preview")->GetComponent<engine::UIImage>()->sprite, FLATS_PREVIEW);
    EXPECT_TRUE(SentUnlocked("Flats"));
    EXPECT_TRUE(service->IsAnyWindowOpened());
}

TEST_F(NextMapPopupTest, ThePanelScalesInOverItsTimeEvenWhileTheGameIsPaused) {
    // At scale zero only unscaled time moves on. Ten frames are about 0.17 s, inside the scale-in.
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(Open());
    engine::Transform& content = Find("Content")->transform();
    EXPECT_EQ(content.localScale(), glm::vec3(0.0f));
    models.Step(10);
    EXPECT_GT(content.localScale().x, 0.0f);
    EXPECT_LT(content.localScale().x, 1.0f);
    models.Step(11);  // 0.35 s in all
    EXPECT_EQ(content.localScale(), glm::vec3(1.0f));
}

TEST_F(NextMapPopupTest, PressingContinueTwiceDispatchesOnceAndClosesThePopup) {
    ASSERT_TRUE(Open());
    engine::UIButton* button = Find("Content/ContinueButton")->GetComponent<engine::UIButton>();
    button->onClick.Raise();
    button->onClick.Raise();
    EXPECT_EQ(dispatched, 1);
    EXPECT_FALSE(service->IsWindowOpened<NextMapPopup>());
    EXPECT_FALSE(Find("Content/ContinueButton")->GetComponent<UIBasicButton>()->HasCallback());

    // The button pointer from the first opening is used again: reopening reuses the same popup and
    // gives its button a new callback.
    ASSERT_TRUE(Open());
    button->onClick.Raise();
    EXPECT_EQ(dispatched, 2);
}

TEST_F(NextMapPopupTest, AScriptedTapOnContinueMovesOn) {
    ASSERT_TRUE(Open());
    // The tap at 0.5 s comes after the 0.35 s scale-in, and 60 frames run for a full second.
    AddScript(R"({"events": [{"t": 0.5, "tap": "ContinueButton"}]})");
    models.Step(60);
    EXPECT_EQ(dispatched, 1);
    EXPECT_FALSE(service->IsAnyWindowOpened());
}

}  // namespace
}  // namespace game::testing
