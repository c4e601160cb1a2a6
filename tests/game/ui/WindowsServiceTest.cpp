/*
 * Checks how window templates are registered, opened by requests, reused and closed. The fixture
 * gives a GameTestWorld a small content folder of JSON files; the tests send requests to the
 * service and read the outcome from counters and flags that the test windows set in their own
 * hooks. The window types go into the field registry before a world starts, because the templates
 * name them by string. Log lines are captured from before the start, since registration errors are
 * logged while the world is set up. A second fixture runs the service over templates that cannot
 * be built.
 */
#include "game/ui/windows/AWindowWithArgs.h"
#include "game/ui/windows/WindowAlreadyRegisteredException.h"
#include "game/ui/windows/WindowNotRegisteredException.h"
#include "game/ui/windows/WindowsCanvas.h"
#include "game/ui/windows/WindowsService.h"

#include "support/GameTestWorld.h"
#include "support/RepositoryAssets.h"

#include "UiTestSupport.h"
#include "engine/data/FieldRegistry.h"

#include <map>
#include <string>

namespace game::testing {

// Windows and requests name each other as template arguments, so the requests are declared here
// and defined after the windows.
class WindowARequest;
class WindowBRequest;

// Records what the window manager does to it.
template <class Request>
class RecordingWindow : public AWindowWithArgs<Request> {
public:
    int Injected = 0;
    int Released = 0;
    int Opened = 0;
    int BeforeClose = 0;
    int AfterClosed = 0;
    // Starts as the opposite of what the test expects, so a hook that never ran cannot pass for a
    // right result. The two flags below start false for the same reason.
    bool ActiveWhenOpened = true;
    bool InjectedWhenOpened = false;
    bool OpenWhileBeforeClose = false;
    // Points to a list owned by the test, or null to record nothing. Windows that share one list
    // show the order of their hooks across windows.
    std::vector<std::string>* Journal = nullptr;

    void Inject(engine::Injector&) override { ++Injected; }
    void Uninject() override { ++Released; }

protected:
    void OnOpened() override {
        ++Opened;
        ActiveWhenOpened = this->object().activeSelf();
        // Compares the two counts so that the flag also works on a reopened window: after one open
        // and close both are 1, and a new injection makes it 2 against 1.
        InjectedWhenOpened = Injected > Released;
    }
    void OnBeforeClose() override {
        ++BeforeClose;
        OpenWhileBeforeClose = this->object().activeSelf();
        if (Journal) Journal->push_back(this->object().name() + " before");
    }
    void OnAfterClosed() override {
        ++AfterClosed;
        if (Journal) Journal->push_back(this->object().name() + " after");
    }
};

class WindowA : public RecordingWindow<WindowARequest> {};
class WindowB : public RecordingWindow<WindowBRequest> {};
// Known to the field registry but named by no JSON file, so a request for it finds nothing to
// build.
class WindowWithoutTemplate : public RecordingWindow<WindowARequest> {};

class WindowARequest : public AWindowRequest<WindowA> {
public:
    // Lets a test tell the arguments of a second request from those of the first.
    int Value = 0;
};
class WindowBRequest : public AWindowRequest<WindowB> {};
class OrphanRequest : public AWindowRequest<WindowWithoutTemplate> {};

}  // namespace game::testing

namespace game::testing {
namespace {

// The window manager as WindowsManagerContext publishes it, over a content
// folder of the test's own.
class WindowsServiceTest : public ::testing::Test {
protected:
    // gtest calls this once per suite and the derived fixture inherits it, so in one process the
    // same names can be added twice.
    static void SetUpTestSuite() {
        engine::FieldRegistry& types = engine::FieldRegistry::Get();
        types.Add<WindowA>("TestWindowA");
        types.Add<WindowB>("TestWindowB");
        types.Add<WindowWithoutTemplate>("TestWindowWithoutTemplate");
    }
    void SetUp() override {
        // The canvas is the repository's own template; the window files are made up. A and
        // C_SecondA share a window type, D_Plain has no window component, and E_Broken is JSON cut
        // off in the middle.
        Start(
            {{"Templates/System/WindowsCanvas.json",
              testing_support::RepositoryText("Templates/System/WindowsCanvas.json")},
             {"Resources/Windows/A.json",
              R"({"name": "A", "components": [{"type": "TestWindowA"}]})"},
             {"Resources/Windows/B.json",
              R"({"name": "B", "components": [{"type": "RectTransform"}, {"type": "TestWindowB"}]})"},
             {"Resources/Windows/C_SecondA.json",
              R"({"name": "A2", "components": [{"type": "TestWindowA"}]})"},
             {"Resources/Windows/D_Plain.json",
              R"({"name": "Plain", "components": [{"type": "RectTransform"}]})"},
             {"Resources/Windows/E_Broken.json", R"({"name": "Broken", )"}});
    }

    // Builds the world over the given files and keeps shortcuts into it. The derived fixture calls
    // it with other files, so whatever both fixtures need belongs here and not in SetUp.
    void Start(std::map<std::string, std::string> files) {
        GameTestOptions options;
        options.files = std::move(files);
        options.models = false;
        options.configs = nullptr;
        options.windows = true;
        run = std::make_unique<GameTestWorld>(std::move(options));
        // The world owns this object; the pointer is good only until the canvas is destroyed or
        // the world goes away.
        canvasObject = run->windowsCanvas;
        service = run->Get<WindowsService>();
        canvas = run->Get<WindowsCanvas>().get();
    }

    // The `true` includes inactive objects, so closed windows are found too. Returns null when no
    // window of the type has been built, and the first one found otherwise.
    template <class W>
    W* Instance() {
        auto found = canvasObject->GetComponentsInChildren<W>(true);
        return found.empty() ? nullptr : found.front();
    }
    // Open windows hang under the first node. Which node a closed window ends up in depends on how
    // it was closed: its own Close leaves it here, CloseWindow by type moves it to the second.
    engine::Transform* Active() { return canvasObject->transform().Find("ActiveWindows"); }
    engine::Transform* Disabled() { return canvasObject->transform().Find("DisabledWindows"); }

    // Declared first, so it exists before SetUp starts the world and is destroyed after it; its
    // sink is in place for the world's whole life.
    LogCapture log;
    std::unique_ptr<GameTestWorld> run;
    engine::Object* canvasObject = nullptr;
    std::shared_ptr<WindowsService> service;
    WindowsCanvas* canvas = nullptr;
};

// Five window files give two registrations: A and B count, the second file of type WindowA and the
// broken file are logged as errors, and the file without a window is passed over.
TEST_F(WindowsServiceTest, RegistersEachWindowTemplateOnceAndSkipsTheRest) {
    EXPECT_EQ(service->RegisteredCount(), 2u);
    EXPECT_TRUE(service->IsRegistered(typeid(WindowA)));
    EXPECT_TRUE(service->IsRegistered(typeid(WindowB)));
    EXPECT_TRUE(log.Contains(
        "Multiple windows with type [game::testing::WindowA] in Resources/Windows. Skipping.",
        engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("E_Broken.json", engine::LogLevel::Error));
    // With its default level Contains looks at lines from Debug upwards, so the plain file must
    // not even get a debug line.
    EXPECT_FALSE(log.Contains("D_Plain"));
}

TEST_F(WindowsServiceTest, TheFirstTemplateOfADuplicatedTypeIsTheOneUsed) {
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowARequest>()));
    // The two templates differ in their object names, \"A\" and \"A2\", so the name shows which of
    // them was built.
    EXPECT_EQ(Instance<WindowA>()->object().name(), "A");
}

TEST_F(WindowsServiceTest, RequestingTwiceInARowOpensOnce) {
    EXPECT_TRUE(service->RequestWindow(std::make_shared<WindowARequest>()));
    // The window is already open, so the service answers false and OnOpened does not run a second
    // time.
    EXPECT_FALSE(service->RequestWindow(std::make_shared<WindowARequest>()));
    WindowA* a = Instance<WindowA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Opened, 1);
    EXPECT_TRUE(a->object().activeInHierarchy());
    EXPECT_EQ(a->transform().parent(), Active());
    EXPECT_TRUE(service->IsWindowOpened<WindowA>());
    EXPECT_FALSE(service->IsWindowOpened<WindowB>());
}

// Reads the state as OnOpened saw it: injection had been done and the object was not yet active. A
// window can therefore use its dependencies in that hook but must not count on being active.
TEST_F(WindowsServiceTest, ArgumentsAreSetAfterInjectionWhileTheWindowIsStillInactive) {
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowARequest>()));
    WindowA* a = Instance<WindowA>();
    EXPECT_FALSE(a->ActiveWhenOpened);
    EXPECT_TRUE(a->InjectedWhenOpened);
}

TEST_F(WindowsServiceTest, AClosedWindowRequestedAgainIsTheSameInstanceWithTheNewArguments) {
    auto first = std::make_shared<WindowARequest>();
    auto second = std::make_shared<WindowARequest>();
    second->Value = 7;
    ASSERT_TRUE(service->RequestWindow(first));
    WindowA* a = Instance<WindowA>();
    EXPECT_EQ(a->WindowArgs, first);
    a->Close();
    EXPECT_FALSE(a->object().activeSelf());
    // Close switches the object off and releases its injection but does not move it out of
    // ActiveWindows.
    EXPECT_EQ(a->transform().parent(), Active());
    EXPECT_EQ(a->Released, 1);

    ASSERT_TRUE(service->RequestWindow(second));
    EXPECT_EQ(Instance<WindowA>(), a);
    // The search includes inactive objects, so a count of one proves that no second copy was built
    // beside the closed window.
    EXPECT_EQ(canvasObject->GetComponentsInChildren<WindowA>(true).size(), 1u);
    EXPECT_EQ(a->Opened, 2);
    EXPECT_EQ(a->WindowArgs, second);
    EXPECT_EQ(a->WindowArgs->Value, 7);
}

// The request asks for WindowA but is not a WindowARequest. The window opens all the same with
// null WindowArgs, so window code has to be ready for null.
TEST_F(WindowsServiceTest, ARequestOfAnotherTypeLeavesTheArgumentsEmpty) {
    class ForeignRequest : public AWindowRequest<WindowA> {};
    ASSERT_TRUE(service->RequestWindow(std::make_shared<ForeignRequest>()));
    WindowA* a = Instance<WindowA>();
    EXPECT_EQ(a->WindowArgs, nullptr);
    EXPECT_EQ(a->Opened, 1);
}

TEST_F(WindowsServiceTest, NoWindowIsOpenAgainOnceTheLastClosesThroughItsOwnClose) {
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowARequest>()));
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowBRequest>()));
    WindowA* a = Instance<WindowA>();
    WindowB* b = Instance<WindowB>();
    a->Close();
    // B is still open here. The service must notice that A closed itself, and must drop that one
    // window from its list and not the whole list.
    EXPECT_TRUE(service->IsAnyWindowOpened());
    b->Close();
    EXPECT_FALSE(service->IsAnyWindowOpened());
    EXPECT_EQ(b->BeforeClose, 1);
    // OnBeforeClose runs while the object is still active, so a window can still act on its
    // visible state there.
    EXPECT_TRUE(b->OpenWhileBeforeClose);
    EXPECT_EQ(b->AfterClosed, 1);
}

TEST_F(WindowsServiceTest, CloseAllWindowsRunsEveryWindowsCloseHooksAndEmptiesTheList) {
    std::vector<std::string> journal;
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowARequest>()));
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowBRequest>()));
    // The journal can be attached only now, since the windows do not exist before their requests.
    Instance<WindowA>()->Journal = &journal;
    Instance<WindowB>()->Journal = &journal;
    service->CloseAllWindows();
    // Windows close in the order they were opened, and one window finishes both hooks before the
    // next one starts.
    EXPECT_EQ(journal, (std::vector<std::string>{"A before", "A after", "B before", "B after"}));
    EXPECT_FALSE(service->IsAnyWindowOpened());
    EXPECT_FALSE(Instance<WindowA>()->object().activeSelf());
    EXPECT_FALSE(Instance<WindowB>()->object().activeSelf());
}

// Closing by type skips both close hooks but still releases the injection, and moves the window
// under DisabledWindows. Work that must happen on this path too cannot live in the hooks.
TEST_F(WindowsServiceTest, CloseWindowOfATypeParksTheWindowWithoutItsHooks) {
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowARequest>()));
    WindowA* a = Instance<WindowA>();
    EXPECT_TRUE(service->CloseWindow<WindowA>());
    EXPECT_EQ(a->BeforeClose, 0);
    EXPECT_EQ(a->AfterClosed, 0);
    EXPECT_EQ(a->Released, 1);
    EXPECT_FALSE(a->object().activeSelf());
    EXPECT_EQ(a->transform().parent(), Disabled());
    EXPECT_FALSE(service->IsWindowOpened<WindowA>());
    EXPECT_FALSE(service->CloseWindow<WindowA>());
}

TEST_F(WindowsServiceTest, CloseWindowOfABaseTypeClosesTheFirstOpenedWindow) {
    // B is requested first although A's file comes first by name, so the result below follows the
    // order of opening and not that of the files.
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowBRequest>()));
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowARequest>()));
    EXPECT_TRUE(service->IsWindowOpened<AWindowBase>());
    EXPECT_TRUE(service->CloseWindow<AWindowBase>());
    EXPECT_FALSE(service->IsWindowOpened<WindowB>());
    EXPECT_TRUE(service->IsWindowOpened<WindowA>());
}

TEST_F(WindowsServiceTest, TheLastOpenedWindowIsDrawnOnTop) {
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowARequest>()));
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowBRequest>()));
    WindowA* a = Instance<WindowA>();
    WindowB* b = Instance<WindowB>();
    // The last sibling is drawn on top, so the newest window must have the highest index.
    EXPECT_EQ(b->transform().GetSiblingIndex(), Active()->childCount() - 1);
    a->Close();
    // A stayed under ActiveWindows after Close, so reopening must move it to the end or it would
    // keep its old place below B.
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowARequest>()));
    EXPECT_EQ(a->transform().GetSiblingIndex(), Active()->childCount() - 1);
}

TEST_F(WindowsServiceTest, ARequestWithoutATemplateReturnsFalseAndBuildsNothing) {
    // A window built and then left behind would raise this count, even if it were never shown.
    const size_t before = run->world.componentCount();
    EXPECT_FALSE(service->RequestWindow(std::make_shared<OrphanRequest>()));
    EXPECT_FALSE(service->RequestWindow(nullptr));
    EXPECT_EQ(run->world.componentCount(), before);
    EXPECT_FALSE(service->IsAnyWindowOpened());
}

TEST_F(WindowsServiceTest, ClosingAWindowThatIsNotOpenReportsFalse) {
    ASSERT_TRUE(service->RequestWindow(std::make_shared<WindowARequest>()));
    WindowA* a = Instance<WindowA>();
    EXPECT_TRUE(service->CloseWindow(*a));
    // The second call finds the window no longer open: it answers false and does not release the
    // injection again, so Released stays at 1.
    EXPECT_FALSE(service->CloseWindow(*a));
    EXPECT_EQ(a->Released, 1);
}

TEST_F(WindowsServiceTest, ExceptionsNameTheWindowType) {
    EXPECT_STREQ(WindowAlreadyRegisteredException(typeid(WindowA)).what(),
                 "Window : game::testing::WindowA");
    EXPECT_STREQ(WindowNotRegisteredException(typeid(WindowB)).what(),
                 "Window : game::testing::WindowB");
    // Binding to the base type needs the exception to derive from std::runtime_error, so a handler
    // for that type catches it. The reference keeps the temporary alive until the end of the test.
    const std::runtime_error& base = WindowAlreadyRegisteredException(typeid(WindowB));
    EXPECT_STREQ(base.what(), "Window : game::testing::WindowB");
}

class WindowsServiceBadDataTest : public WindowsServiceTest {
protected:
    // Replaces the base SetUp without calling it, so the world starts once and sees just these two
    // window files.
    void SetUp() override {
        Start(
            {{"Templates/System/WindowsCanvas.json",
              testing_support::RepositoryText("Templates/System/WindowsCanvas.json")},
             // A window whose field points at an object the file does not have.
             {"Resources/Windows/A.json",
              R"({"name": "A", "components": [{"type": "TestWindowA"}, {"type": "UIButtonAnimator", "TargetTransform": "#missing"}]})"},
             {"Resources/Windows/B.json",
              R"({"name": "B", "components": [{"type": "TestWindowB", "NoSuchField": 1}]})"}});
    }
};

TEST_F(WindowsServiceBadDataTest, AWindowThatCannotBeBuiltIsLoggedAndNotOpened) {
    EXPECT_FALSE(service->RequestWindow(std::make_shared<WindowARequest>()));
    // The same request is repeated to show that a failed build is not remembered as an open
    // window.
    EXPECT_FALSE(service->RequestWindow(std::make_shared<WindowARequest>()));
    EXPECT_FALSE(service->RequestWindow(std::make_shared<WindowBRequest>()));
    EXPECT_TRUE(log.Contains("missing", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("NoSuchField", engine::LogLevel::Error));
    EXPECT_FALSE(service->IsAnyWindowOpened());
    // One frame lets a destroy that waits for the frame to end take place before the search for
    // leftovers.
    run->Step();
    EXPECT_EQ(Instance<WindowA>(), nullptr);
}

TEST_F(WindowsServiceBadDataTest, AWindowWithoutACanvasIsNotOpened) {
    // From here on canvasObject and canvas no longer point to live objects, so this test must not
    // use Instance, Active or Disabled.
    engine::Object::Destroy(canvasObject);
    run->Step();
    EXPECT_FALSE(service->RequestWindow(std::make_shared<WindowARequest>()));
    EXPECT_TRUE(log.Contains("no WindowsCanvas", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game::testing
