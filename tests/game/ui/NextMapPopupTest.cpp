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
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game::testing {
namespace {

constexpr const char* FLATS_PREVIEW = "Textures/Previews/Flats.png";
constexpr const char* MANSION_PREVIEW = "Textures/Previews/Mansion.png";

std::shared_ptr<Configs> ConfigsWithPreviews(const std::string& flats = FLATS_PREVIEW) {
    auto configs = MakeConfigs();
    configs->Maps.Maps[1].CurrentLevelPreview = flats;
    configs->Maps.Maps[2].CurrentLevelPreview = MANSION_PREVIEW;
    return configs;
}

// The models with the preview configs, the window manager and the UI event system.
GameTestOptions PopupOptions(const std::string& flats = FLATS_PREVIEW) {
    GameTestOptions options;
    options.ui = true;
    options.configs = ConfigsWithPreviews(flats);
    options.windows = true;
    options.bind = [](engine::Context& c) {
        c.Bind<LoadNextMapSignal>().ToSingleton().CrossContext();
    };
    return options;
}

class NextMapPopupTest : public ::testing::Test {
protected:
    explicit NextMapPopupTest(const std::string& flats = FLATS_PREVIEW)
        : models(PopupOptions(flats)) {}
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
    engine::Object* Find(const char* path) const {
        engine::Transform* t = Popup()->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    bool SentUnlocked(const char* map) const {
        int count = 0;
        for (const std::string& line : models.sink->Written()) {
            if (line.find(std::string("\"map_") + map + "_unlocked\"") != std::string::npos)
                ++count;
        }
        return count == 1;
    }

    engine::UIImage* Picture() const {
        return Find("Content/Preview")->GetComponent<engine::UIImage>();
    }
    engine::Object* Fallback() const { return Find("Content/PreviewFallback"); }

    GameTestWorld models;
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

    ASSERT_TRUE(Open());
    button->onClick.Raise();
    EXPECT_EQ(dispatched, 2);
}

TEST_F(NextMapPopupTest, AScriptedTapOnContinueMovesOn) {
    ASSERT_TRUE(Open());
    AddScript(R"({"events": [{"t": 0.5, "tap": "ContinueButton"}]})");
    models.Step(60);
    EXPECT_EQ(dispatched, 1);
    EXPECT_FALSE(service->IsAnyWindowOpened());
}

struct PictureCase {
    const char* name;
    int moves;  // maps moved on from the street
    const char* picture;
};

class NextMapPopupPictureTest : public NextMapPopupTest,
                                public ::testing::WithParamInterface<PictureCase> {};

TEST_P(NextMapPopupPictureTest, ShowsThePictureOfTheMapItOpens) {
    for (int i = 1; i < GetParam().moves; ++i) models.Get<MapsModel>()->SetNextMapAsActive();
    ASSERT_TRUE(Open());
    engine::UIImage* picture = Picture();
    EXPECT_EQ(picture->sprite, GetParam().picture);
    ASSERT_NE(picture->texture(), nullptr);
    EXPECT_EQ(picture->texture()->Width(), 432);
    EXPECT_EQ(picture->texture()->Height(), 304);
    EXPECT_TRUE(picture->object().activeSelf());
    EXPECT_FALSE(Fallback()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Maps, NextMapPopupPictureTest,
                         ::testing::Values(PictureCase{"Flats", 1, FLATS_PREVIEW},
                                           PictureCase{"Mansion", 2, MANSION_PREVIEW}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FallbackCase {
    const char* name;
    const char* picture;
    const char* reason;
};

// The flats' picture is missing, unreadable, not configured or not a name
// inside the content folder.
class NextMapPopupFallbackTest : public NextMapPopupTest,
                                 public ::testing::WithParamInterface<FallbackCase> {
protected:
    NextMapPopupFallbackTest() : NextMapPopupTest(GetParam().picture) {}
};

TEST_P(NextMapPopupFallbackTest, NamesTheMapInTheFrameAndSaysWhyOnce) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&lines](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Warning) lines.push_back(line);
    });
    const bool opened = Open();
    engine::Log::SetSink(nullptr);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(Picture()->object().activeSelf());
    ASSERT_TRUE(Fallback()->activeSelf());
    EXPECT_GT(Fallback()->GetComponent<engine::UIImage>()->color.w, 0.5f);
    EXPECT_EQ(Find("Content/PreviewFallback/Title")->GetComponent<engine::UILabel>()->text,
              "The flats");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("next-map popup"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().reason), std::string::npos) << lines[0];
    EXPECT_TRUE(SentUnlocked("Flats"));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, NextMapPopupFallbackTest,
    ::testing::Values(FallbackCase{"Missing", "Textures/Previews/NoSuchPlace.png", "is missing"},
                      FallbackCase{"NotAPicture", "Resources/Configs/MapsConfig.json",
                                   "not a readable PNG"},
                      FallbackCase{"NotConfigured", "", "no preview picture is configured"},
                      FallbackCase{"OutsideTheContent", "../Outside.png", "not a relative name"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
