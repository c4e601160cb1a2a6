/*
 * Opens the settings window in a test world and works it by raising the clicks of buttons found by
 * path. Each tap is followed by one world step, after which the tests compare the labels with the
 * player settings, the stored values and the display settings. The start-over test follows the
 * confirmation up to the request to quit. The volume text is also checked alone, without a window.
 */
#include "game/ui/windows/SettingsWindow.h"

#include "game/model/PlayerSettings.h"
#include "game/storage/StartOverRequest.h"
#include "game/ui/windows/SettingsWindowRequest.h"
#include "game/ui/windows/WindowsCanvas.h"
#include "game/ui/windows/WindowsService.h"
#include "support/GameTestWorld.h"

#include "UiTestSupport.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game::testing {
namespace {

GameTestOptions WindowOptions() {
    GameTestOptions options;
    options.ui = true;
    options.windows = true;
    return options;
}

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = run.Get<WindowsService>();
        settings = run.Get<PlayerSettings>();
        ASSERT_TRUE(service->RequestWindow(std::make_shared<SettingsWindowRequest>()));
        run.Step();
    }
    SettingsWindow* Window() const {
        auto found = run.windowsCanvas->GetComponentsInChildren<SettingsWindow>(true);
        return found.empty() ? nullptr : found.front();
    }
    // A path that leads nowhere reads as empty text and fails the comparison. An object that is
    // found must carry a label.
    std::string Text(const char* path) const {
        engine::Transform* t = Window()->transform().Find(path);
        return t ? t->object().GetComponent<engine::UILabel>()->text : "";
    }
    // A failed ASSERT leaves only this helper, so the calling test carries on with its next line.
    void Tap(const char* path) {
        engine::Transform* t = Window()->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->object().GetComponent<engine::UIButton>()->onClick.Raise();
        run.Step();
    }

    GameTestWorld run{WindowOptions()};
    std::shared_ptr<WindowsService> service;
    std::shared_ptr<PlayerSettings> settings;
};

}  // namespace

TEST_F(SettingsWindowTest, ShowsTheSettingsAndEachButtonChangesKeepsAndAppliesOne) {
    EXPECT_EQ(Text("Content/SoundButton/Label"), "SOUND: ON");
    EXPECT_EQ(Text("Content/Volume/VolumeValue"), "VOLUME 80%");
    EXPECT_EQ(Text("Content/FrameRateButton/Label"), "60 FPS");

    Tap("Content/SoundButton");
    EXPECT_EQ(Text("Content/SoundButton/Label"), "SOUND: OFF");
    EXPECT_FALSE(settings->SoundOn());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(run.store->GetInt(PlayerSettings::SoundKey, -1), 0);

    Tap("Content/Volume/VolumeDown");
    Tap("Content/Volume/VolumeDown");
    EXPECT_EQ(Text("Content/Volume/VolumeValue"), "VOLUME 60%");
    // The store has to keep double precision here: 0.6f widened to double is about 0.60000002,
    // which this comparison rejects.
    EXPECT_DOUBLE_EQ(run.store->GetFloat(PlayerSettings::VolumeKey), 0.6);
    // Four taps go from 60% to 100%; the other eight check that the volume stops there.
    for (int i = 0; i < 12; ++i) Tap("Content/Volume/VolumeUp");
    EXPECT_EQ(Text("Content/Volume/VolumeValue"), "VOLUME 100%");

    Tap("Content/FrameRateButton");
    EXPECT_EQ(Text("Content/FrameRateButton/Label"), "30 FPS (BATTERY)");
    EXPECT_EQ(engine::DisplaySettings::targetFrameRate(), 30);
    EXPECT_EQ(run.store->GetInt(PlayerSettings::FrameRateKey), 30);
    Tap("Content/FrameRateButton");
    EXPECT_EQ(engine::DisplaySettings::targetFrameRate(), 60);

    Tap("Content/CloseButton");
    EXPECT_FALSE(service->IsWindowOpened<SettingsWindow>());
}

TEST_F(SettingsWindowTest, StartOverAsksTwiceThenEndsTheRunForAFreshGame) {
    const char* label = "Content/StartOverButton/Label";
    EXPECT_EQ(Text(label), "START OVER");
    Tap("Content/StartOverButton");
    EXPECT_EQ(Text(label), "START OVER? TAP AGAIN");
    // Closing forgets the question.
    Tap("Content/CloseButton");
    ASSERT_TRUE(service->RequestWindow(std::make_shared<SettingsWindowRequest>()));
    run.Step();
    EXPECT_EQ(Text(label), "START OVER");
    // The count begins again after reopening: the first tap asks, the second warns, and only the
    // third acts. Nothing is requested before that.
    Tap("Content/StartOverButton");
    Tap("Content/StartOverButton");
    EXPECT_EQ(Text(label), "SURE? A BACKUP IS KEPT");
    EXPECT_FALSE(run.world.Service<StartOverRequest>().Requested());
    EXPECT_FALSE(run.world.quitRequested());
    Tap("Content/StartOverButton");
    EXPECT_TRUE(run.world.Service<StartOverRequest>().Requested());
    EXPECT_TRUE(run.world.quitRequested());
    EXPECT_EQ(run.world.exitCode(), 0);
}

// The value just under 0.7 separates rounding from truncation: 69.9999 rounds to 70 but would be
// cut to 69.
TEST(SettingsWindowTextTest, VolumeReadsInWholePercent) {
    struct Case {
        float volume;
        const char* text;
    } cases[] = {{0.0f, "VOLUME 0%"},
                 {0.7f, "VOLUME 70%"},
                 {0.699999f, "VOLUME 70%"},
                 {1.0f, "VOLUME 100%"}};
    for (const auto& c : cases) EXPECT_EQ(SettingsWindow::VolumeText(c.volume), c.text);
}

}  // namespace game::testing
