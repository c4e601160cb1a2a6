#include "game/ui/popups/ConsentWindow.h"
#include "game/ui/popups/PrivacyPolicyLink.h"

#include "game/analytics/AnalyticsManager.h"
#include "game/model/config/ConfigsProviderService.h"

#include "engine/inject/Context.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "UiTestSupport.h"

namespace game::testing {
namespace {

// The collaborators the game context and the main context give the window.
class ConsentTestContext : public engine::Context {
public:
    ConsentTestContext(engine::Object* view, std::shared_ptr<engine::AnalyticsSink> sink,
                       std::shared_ptr<ConfigsProviderService> configs, std::shared_ptr<engine::IUrlOpener> opener)
        : engine::Context(view, engine::ManualMapping | engine::ManualLaunch),
          _sink(std::move(sink)),
          _configs(std::move(configs)),
          _opener(std::move(opener)) {}

protected:
    void MapBindings() override {
        Bind<engine::ISettingsStore>().ToValue(std::make_shared<engine::MemorySettingsStore>()).CrossContext();
        Bind<engine::AnalyticsSink>().ToValue(_sink).CrossContext();
        Bind<AnalyticsManager>().ToSingleton().CrossContext();
        Bind<ConfigsProviderService>().ToValue(_configs).CrossContext();
        Bind<engine::IUrlOpener>().ToValue(_opener).CrossContext();
    }

private:
    std::shared_ptr<engine::AnalyticsSink> _sink;
    std::shared_ptr<ConfigsProviderService> _configs;
    std::shared_ptr<engine::IUrlOpener> _opener;
};

class ConsentWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseRepositoryAssets();
        InstallUi(world);
        Start(std::make_shared<ConfigsProviderService>());
    }
    void TearDown() override {
        context.reset();
    }

    void Start(std::shared_ptr<ConfigsProviderService> configs) {
        context = std::make_unique<ConsentTestContext>(world.CreateObject("GameContext"), sink, std::move(configs),
                                                       opener);
        context->Start();
        window = BuildFromFile("Templates/UI/ConsentWindow.json")->GetComponent<ConsentWindow>();
        ASSERT_NE(window, nullptr);
        holder = &window->transform().Find("Holder")->object();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(FRAME);
    }
    int Events(const char* status) const {
        int n = 0;
        for (const auto& e : sink->Held()) {
            if (e.Name == "gdpr_request" && e.Parameters.at("status") == status) ++n;
        }
        return n;
    }
    std::string ConfiguredAddress() const {
        return context->GetInstance<ConfigsProviderService>()->GetConfig<ConsentConfig>()->PrivacyPolicyUrl;
    }

    engine::World world;
    std::shared_ptr<engine::AnalyticsSink> sink =
        std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording());
    std::shared_ptr<engine::FakeUrlOpener> opener = std::make_shared<engine::FakeUrlOpener>();
    std::unique_ptr<ConsentTestContext> context;
    ConsentWindow* window = nullptr;
    engine::Object* holder = nullptr;
};

TEST_F(ConsentWindowTest, StartsClosedAndUnconfirmed) {
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(window->IsConfirmed());
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(engine::UISystem::Current()->IsOverUI({360, 640}));
}

TEST_F(ConsentWindowTest, ShowingOpensTheWholeWindowAndReportsIt) {
    window->ShowWindow();
    EXPECT_FALSE(window->IsClosed());
    EXPECT_TRUE(holder->activeInHierarchy());
    EXPECT_EQ(holder->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(holder->transform().Find("Popup")->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Events("show"), 1);
    EXPECT_TRUE(engine::UISystem::Current()->IsOverUI({360, 640}));
}

TEST_F(ConsentWindowTest, AScriptedTapOnAcceptReachesTheAcceptHandler) {
    window->ShowWindow();
    auto script = AddScript(R"({"events": [{"t": 0.2, "tap": "AcceptButton"}]})");
    Step(20);
    EXPECT_TRUE(script->finished());
    EXPECT_TRUE(window->IsConfirmed());
    EXPECT_EQ(Events("accept"), 1);
    // The window stays up until the consent check hides it.
    EXPECT_FALSE(window->IsClosed());
}

TEST_F(ConsentWindowTest, HidingAnOpenWindowClosesAfterTheSqueezeAndGoesAfterTheFade) {
    window->ShowWindow();
    window->OnConsentAccept();
    window->HideWindow();
    Step(5);
    EXPECT_FALSE(window->IsClosed());
    Step(2);  // 0.1 s
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(holder->activeSelf());
    Step(10);  // the 0.15 s fade
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(holder->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(Events("accept"), 1);
}

TEST_F(ConsentWindowTest, HidingTheWindowThatWasNeverShownIsImmediateAndSilent) {
    window->HideWindow();
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(sink->Held().empty());
}

TEST_F(ConsentWindowTest, AcceptingTwiceReportsTwice) {
    window->ShowWindow();
    window->OnConsentAccept();
    window->OnConsentAccept();
    EXPECT_TRUE(window->IsConfirmed());
    EXPECT_EQ(Events("accept"), 2);
}

TEST_F(ConsentWindowTest, PrivacyAndTermsOpenTheConfiguredAddress) {
    window->ShowWindow();
    AddScript(R"({"events": [{"t": 0.1, "tap": "PrivacyPolicyButton"}]})");
    Step(15);
    window->OnTermsAccept();
    const std::string address = ConfiguredAddress();
    EXPECT_EQ(opener->Requests(), (std::vector<std::string>{address, address}));
    EXPECT_FALSE(window->IsConfirmed());
}

TEST_F(ConsentWindowTest, AFailedOpenIsLoggedAndChangesNothing) {
    LogCapture log;
    opener->SetFails(true);
    window->ShowWindow();
    window->OnPrivacyAccept();
    EXPECT_TRUE(log.Contains("could not be opened", engine::LogLevel::Warning));
    EXPECT_FALSE(window->IsClosed());
    EXPECT_FALSE(window->IsConfirmed());
    EXPECT_EQ(sink->Held().size(), 1u);
}

class ConsentWindowWithoutConfigTest : public ConsentWindowTest {
protected:
    void SetUp() override {
        UseRepositoryAssets();
        InstallUi(world);
        Start(std::make_shared<ConfigsProviderService>(std::filesystem::path("/nonexistent/Configs")));
    }
};

TEST_F(ConsentWindowWithoutConfigTest, AMissingAddressOpensNothing) {
    LogCapture log;
    window->OnPrivacyAccept();
    EXPECT_TRUE(opener->Requests().empty());
    EXPECT_TRUE(log.Contains("not opened", engine::LogLevel::Warning));
}

struct AddressCase {
    std::string address;
    bool opened;
};

TEST(PrivacyPolicyLinkTest, OnlyPlainHttpsAddressesAreHandedToTheOpener) {
    const AddressCase cases[] = {
        {"https://example.org/privacy", true},
        {"https://example.org/privacy?lang=en#top", true},
        {"https://example.org", true},
        {"http://example.org/privacy", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"//example.org/privacy", false},
        {"example.org/privacy", false},
        {"https://", false},
        {"https:///privacy", false},
        {"", false},
        {" https://example.org", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--new-window", false},
        {"https://example.org/\t", false},
        {"https://example.org/\x7f", false},
        {std::string("https://example.org/\0evil", 25), false},
        {"https://example.org\\@evil.org", false},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "address \"" << c.address << "\"");
        engine::FakeUrlOpener opener;
        LogCapture log;
        EXPECT_EQ(PrivacyPolicyLink::Open(&opener, c.address), c.opened);
        if (c.opened) {
            EXPECT_EQ(opener.Requests(), std::vector<std::string>{c.address});
        } else {
            EXPECT_TRUE(opener.Requests().empty());
            EXPECT_TRUE(log.Contains("not opened", engine::LogLevel::Warning));
        }
    }
}

TEST(PrivacyPolicyLinkTest, WithoutAnOpenerNothingIsOpened) {
    LogCapture log;
    EXPECT_FALSE(PrivacyPolicyLink::Open(nullptr, "https://example.org/privacy"));
    EXPECT_TRUE(log.Contains("no web-address opener", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace game::testing
