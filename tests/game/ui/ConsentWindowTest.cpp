/*
 * Tests the consent window and the link helper behind its privacy and terms buttons. The fixture's
 * Start builds a world around a given configuration service and loads the window from its
 * template, and the derived fixtures differ only in the configuration they pass. Tests then call
 * the window's handlers or play scripted taps, and read the result from the window state, the
 * events held in the sink, the requests made to the fake opener and the log. The last tests call
 * PrivacyPolicyLink directly, with no window at all.
 */
#include "game/ui/popups/ConsentWindow.h"
#include "game/ui/popups/PrivacyPolicyLink.h"
#include "game/ui/popups/UIDocumentPanel.h"

#include "game/model/config/ConfigsProviderService.h"

#include "support/GameTestWorld.h"
#include "support/RepositoryAssets.h"
#include "support/TempDir.h"

#include "UiTestSupport.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

#include <fstream>

namespace game::testing {
namespace {

// The collaborators the game context and the main context give the window:
// the analytics manager over a held sink, the configuration service and a
// fake web-address opener.
class ConsentWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start(ShippedConfigsService()); }

    // Each SetUp calls this once with its own configuration. The configuration comes in as a
    // service, so the plain configs option is cleared, and the sink is left unstarted so that
    // events stay in Held() where the tests can count them.
    void Start(std::shared_ptr<ConfigsProviderService> configs) {
        GameTestOptions options;
        options.ui = true;
        options.view = "GameContext";
        options.models = false;
        options.configs = nullptr;
        options.configsService = std::move(configs);
        options.startSink = false;
        run = std::make_unique<GameTestWorld>(std::move(options));
        sink = run->sink;
        opener = run->opener;
        window = BuildFromFile("Templates/UI/ConsentWindow.json")->GetComponent<ConsentWindow>();
        // A failed assertion returns from Start before holder is set; Google Test then skips the
        // test body, so no test runs with a null window.
        ASSERT_NE(window, nullptr);
        holder = &window->transform().Find("Holder")->object();
    }
    void Step(int frames = 1) { run->Step(frames); }
    int Events(const char* status) const {
        int n = 0;
        for (const auto& e : sink->Held()) {
            // The name is tested first because at() throws on an event that has no status
            // parameter.
            if (e.Name == "gdpr_request" && e.Parameters.at("status") == status) ++n;
        }
        return n;
    }
    std::string ConfiguredAddress() {
        return run->Get<ConfigsProviderService>()->GetConfig<ConsentConfig>()->PrivacyPolicyUrl;
    }

    // Owns the world, and with it the window and holder objects, which the raw pointers below only
    // borrow. Declared first, it is destroyed after the shared sink and opener pointers.
    std::unique_ptr<GameTestWorld> run;
    std::shared_ptr<engine::AnalyticsSink> sink;
    std::shared_ptr<engine::FakeUrlOpener> opener;
    ConsentWindow* window = nullptr;
    engine::Object* holder = nullptr;
};

TEST_F(ConsentWindowTest, StartsClosedAndUnconfirmed) {
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(window->IsConfirmed());
    EXPECT_FALSE(holder->activeSelf());
    // A closed window must not catch touches. The next test probes the same point with the window
    // open and expects the opposite.
    EXPECT_FALSE(engine::UISystem::Current()->IsOverUI({360, 640}));
}

TEST_F(ConsentWindowTest, ShowingOpensTheWholeWindowAndReportsIt) {
    window->ShowWindow();
    EXPECT_FALSE(window->IsClosed());
    EXPECT_TRUE(holder->activeInHierarchy());
    // Checked without stepping a frame: showing is immediate, with full opacity and full size,
    // unlike hiding, which is animated.
    EXPECT_EQ(holder->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(holder->transform().Find("Popup")->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Events("show"), 1);
    EXPECT_TRUE(engine::UISystem::Current()->IsOverUI({360, 640}));
}

TEST_F(ConsentWindowTest, AScriptedTapOnAcceptReachesTheAcceptHandler) {
    window->ShowWindow();
    auto script = AddScript(R"({"events": [{"t": 0.2, "tap": "AcceptButton"}]})");
    // Twenty frames are about 0.33 s, enough to get past the tap at 0.2 s, which falls on frame
    // 12.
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
    // Five frames are about 0.08 s, short of the 0.1 s squeeze, so the window still counts as
    // open.
    Step(5);
    EXPECT_FALSE(window->IsClosed());
    Step(2);  // 0.1 s
    EXPECT_TRUE(window->IsClosed());
    // Closed and gone are two separate moments: IsClosed turns true after the squeeze, while the
    // holder stays active until the fade has finished. After 17 frames, about 0.28 s, both parts
    // (0.25 s) are over.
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
    // No event of any kind may be held, not just none for this request.
    EXPECT_TRUE(sink->Held().empty());
}

// Accepting is not filtered for repeats: each call adds an event, while the confirmed state simply
// stays true.
TEST_F(ConsentWindowTest, AcceptingTwiceReportsTwice) {
    window->ShowWindow();
    window->OnConsentAccept();
    window->OnConsentAccept();
    EXPECT_TRUE(window->IsConfirmed());
    EXPECT_EQ(Events("accept"), 2);
}

// The shipped configuration with a web page for the privacy policy.
class ConsentWindowWithAddressTest : public ConsentWindowTest {
protected:
    void SetUp() override {
        const auto configs = folder.path() / "Configs";
        // Works on a copy, so the shipped files stay untouched and only the consent entry differs
        // from the real configuration.
        std::filesystem::copy(testing_support::RepositoryAssets() / "Resources" / "Configs",
                              configs, std::filesystem::copy_options::recursive);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the service below is given the folder.
        std::ofstream(configs / "ConsentConfig.json")
            << R"({"type": "ConsentConfig", "PrivacyPolicyUrl": "https://example.org/privacy"})";
        Start(std::make_shared<ConfigsProviderService>(configs));
    }
    // Belongs to the fixture rather than to SetUp, so the copied files still exist while the test
    // body runs.
    testing_support::TempDir folder;
};

TEST_F(ConsentWindowWithAddressTest, PrivacyAndTermsOpenTheConfiguredAddress) {
    window->ShowWindow();
    AddScript(R"({"events": [{"t": 0.1, "tap": "PrivacyPolicyButton"}]})");
    // Fifteen frames are 0.25 s, past the tap at 0.1 s. The terms handler is then called directly,
    // and both requests must carry the same configured address.
    Step(15);
    window->OnTermsAccept();
    const std::string address = ConfiguredAddress();
    EXPECT_EQ(opener->Requests(), (std::vector<std::string>{address, address}));
    EXPECT_FALSE(window->IsConfirmed());
}

TEST_F(ConsentWindowWithAddressTest, AFailedOpenIsLoggedAndChangesNothing) {
    LogCapture log;
    opener->SetFails(true);
    window->ShowWindow();
    window->OnPrivacyAccept();
    EXPECT_TRUE(log.Contains("could not be opened", engine::LogLevel::Warning));
    EXPECT_FALSE(window->IsClosed());
    EXPECT_FALSE(window->IsConfirmed());
    // The one event is the show report from ShowWindow; the failed open adds none.
    EXPECT_EQ(sink->Held().size(), 1u);
}

// The shipped configuration leads to the built-in document panel instead of the opener. One panel
// serves both texts: opening the terms replaces the privacy notice in place, and the back button
// hides only the panel. Reading either text does not count as consent.
TEST_F(ConsentWindowTest, WithoutAWebPageTheGamesOwnNoticeAndTermsShowInTheWindow) {
    window->ShowWindow();
    auto* document = window->transform().Find("Holder/Popup/Document");
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->object().activeSelf());
    // Both lambdas look the label up at each call, so they return the current text after the panel
    // switches documents.
    const auto body = [&] {
        return document->Find("Body")->object().GetComponent<engine::UILabel>()->text;
    };
    const auto title = [&] {
        return document->Find("Header/Title")->object().GetComponent<engine::UILabel>()->text;
    };
    window->OnPrivacyAccept();
    EXPECT_TRUE(document->object().activeSelf());
    EXPECT_EQ(title(), "Privacy");
    EXPECT_EQ(body(), UIDocumentPanel::ReadText("Privacy"));
    // The notice must name the analytics file and mention deleting, so a rewording that drops
    // either one is caught here.
    EXPECT_NE(body().find("analytics.jsonl"), std::string::npos);
    EXPECT_NE(body().find("delete"), std::string::npos);
    window->OnTermsAccept();
    EXPECT_EQ(title(), "Terms");
    EXPECT_EQ(body(), UIDocumentPanel::ReadText("Terms"));
    EXPECT_TRUE(opener->Requests().empty());
    document->Find("BackButton")->object().GetComponent<engine::UIButton>()->onClick.Raise();
    EXPECT_FALSE(document->object().activeSelf());
    EXPECT_FALSE(window->IsConfirmed());
}

// Points the service at a folder that does not exist, so there is no consent configuration to take
// an address from. The handler must then log a warning and return without opening anything.
class ConsentWindowWithoutConfigTest : public ConsentWindowTest {
protected:
    void SetUp() override {
        Start(std::make_shared<ConfigsProviderService>(
            std::filesystem::path("/nonexistent/Configs")));
    }
};

TEST_F(ConsentWindowWithoutConfigTest, AMissingAddressOpensNothing) {
    LogCapture log;
    window->OnPrivacyAccept();
    EXPECT_TRUE(opener->Requests().empty());
    EXPECT_TRUE(log.Contains("not opened", engine::LogLevel::Warning));
}

struct AddressCase {
    // A std::string and not a character pointer, because one case holds a zero character in the
    // middle. It is built with its length of 25: 20 characters up to the slash, the zero, and four
    // more. A pointer would end at the zero and leave an ordinary address that hides the case.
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
        // Adds the address to any failure message from this pass of the loop, since the checks are
        // on the same lines for each case.
        SCOPED_TRACE(::testing::Message() << "address \"" << c.address << "\"");
        // The opener and the log are new for each case, so a request or warning from an earlier
        // address cannot satisfy a later check.
        engine::FakeUrlOpener opener;
        LogCapture log;
        // The return value must agree with what reached the opener: an accepted address is passed
        // on once and unchanged, a refused one never arrives and leaves a warning.
        EXPECT_EQ(PrivacyPolicyLink::Open(&opener, c.address), c.opened);
        if (c.opened) {
            EXPECT_EQ(opener.Requests(), std::vector<std::string>{c.address});
        } else {
            EXPECT_TRUE(opener.Requests().empty());
            EXPECT_TRUE(log.Contains("not opened", engine::LogLevel::Warning));
        }
    }
}

// The address itself is acceptable, so the false result comes from the null opener alone, and the
// log text tells this case apart from a refused address.
TEST(PrivacyPolicyLinkTest, WithoutAnOpenerNothingIsOpened) {
    LogCapture log;
    EXPECT_FALSE(PrivacyPolicyLink::Open(nullptr, "https://example.org/privacy"));
    EXPECT_TRUE(log.Contains("no web-address opener", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace game::testing
