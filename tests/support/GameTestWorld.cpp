/*
 * Sets up a complete game world for one test and takes it down again. The constructor prepares the
 * process-wide settings and the content root, installs the systems asked for and normally calls
 * Start, which makes the contexts and models. Step then advances the world and commits the store
 * frame by frame. Stop takes the run down in reverse order, and Restart begins a new one from the
 * committed settings, as if the game had been closed and opened again.
 */
#include "support/GameTestWorld.h"
#include "support/RepositoryAssets.h"

#include "game/analytics/AnalyticsManager.h"
#include "game/app/MainContext.h"
#include "game/app/WindowsManagerContext.h"
#include "game/core/Signals.h"
#include "game/model/IOverlaySpawner.h"
#include "game/model/MapsModel.h"
#include "game/model/NotificationsModel.h"
#include "game/model/TutorialModel.h"
#include "game/model/UIModel.h"
#include "game/model/config/Configs.h"
#include "game/model/config/ConfigsProviderService.h"
#include "game/storage/LocalStorageService.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

#include <utility>

namespace game::testing {

// These settings belong to the whole process, not to one world. The template cache is cleared
// after the root changes, since it may hold templates read from the previous one.
GameTestWorld::ProcessState::ProcessState(const std::filesystem::path& root,
                                          const GameTestOptions& options) {
    engine::Resources::SetRoot(root);
    engine::Templates::ClearCache();
    engine::Log::SetLevel(options.logLevel);
    engine::Time::SetTimeScale(1.0f);
    // Without a seed the generator simply continues from wherever earlier tests left it.
    if (options.seed) engine::Random::Seed(*options.seed);
}

// Puts back fixed defaults, not the values found at the start, so two worlds should not be alive
// at the same time.
GameTestWorld::ProcessState::~ProcessState() {
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::Time::SetTimeScale(1.0f);
    engine::Resources::SetRoot(testing_support::RepositoryAssets());
    engine::Templates::ClearCache();
}

std::unique_ptr<testing_support::TempDir> GameTestWorld::MakeContent(
    const GameTestOptions& options) {
    // Null tells the constructor and content() to use the repository's assets.
    if (options.files.empty()) return nullptr;
    auto dir = std::make_unique<testing_support::TempDir>();
    for (const auto& [relative, text] : options.files) dir->Write(relative, text);
    return dir;
}

GameTestWorld::GameTestWorld() : GameTestWorld(GameTestOptions{}) {}

// The parameter is moved into the member of the same name, so everything after that must read
// this->options. _process takes its root from _content, which therefore has to be built first.
GameTestWorld::GameTestWorld(GameTestOptions options)
    : options(std::move(options)),
      _content(MakeContent(this->options)),
      _process(_content ? _content->path() : testing_support::RepositoryAssets(), this->options),
      configs(this->options.configs),
      store(this->options.store
                ? this->options.store
                : std::make_shared<engine::MemorySettingsStore>(this->options.committed)),
      opener(std::make_shared<engine::FakeUrlOpener>()) {
    // The systems are installed before Start, so they are in place when the contexts and their
    // bindings are made.
    if (this->options.physics) engine::PhysicsWorld::Install(world);
    if (this->options.tweens) engine::TweenManager::Install(world);
    if (this->options.ui) {
        engine::InputSystem::Install(world);
        engine::UISystem::Install(world);
    }
    if (this->options.scenes) world.scenes().SetBuilder(engine::ObjectReader::BuildScene);
    if (this->options.render)
        engine::RenderSystem::Install(world, std::make_unique<engine::NullRenderDevice>());
    if (this->options.start) Start();
}

// Contexts go in the reverse of the order they were made: added ones from the last, then the main
// one, then the windows.
GameTestWorld::~GameTestWorld() {
    while (!_added.empty()) _added.pop_back();
    context.reset();
    _windows.reset();
}

void GameTestWorld::Start() {
    // Without a sink of the test's own, every start makes a new recording one, so events from
    // before a restart are not in it.
    sink = options.sink
               ? options.sink
               : std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording());
    if (options.startSink) sink->Start();
    overlay = std::make_shared<TestOverlay>();
    if (options.windows) {
        // The canvas goes under the view before the context binds it: the
        // binding finds it among the view's children.
        engine::Object* view = world.CreateObject(WindowsManagerContext::Name);
        // Only a reference is kept, so Stop can tell whether the view still exists.
        _views.push_back(view->ref());
        windowsCanvas = engine::Templates::Instantiate("System/WindowsCanvas", &view->transform());
        _windows = std::make_unique<WindowsManagerContext>(
            view, engine::ManualMapping | engine::ManualLaunch);
        _windows->Start();
    }
    // In this case context stays null and no models are made.
    if (!options.context) return;
    engine::Object* view = world.CreateObject(options.view);
    _views.push_back(view->ref());
    // The callback holds this and calls BindRun while the context sets itself up, so the world
    // must stay at its address.
    context = std::make_unique<TestContext>(view, [this](engine::Context& c) { BindRun(c); });
    context->Start();
    if (options.models) {
        // Binding a singleton does not create it; asking for each one here does.
        Get<MapsModel>();
        Get<TutorialModel>();
        Get<UIModel>();
    }
}

// The test's own bindings come after the common ones but before the first instances are requested,
// so the notifications model and the analytics manager are already created with them.
void GameTestWorld::BindRun(engine::Context& c) {
    c.Bind<engine::ISettingsStore>().ToValue(store).CrossContext();
    c.Bind<LocalStorageService>().ToSingleton().CrossContext();
    // With null configs nothing is bound, which leaves the type free for the test's own binding.
    if (configs) c.Bind<Configs>().ToValue(configs).CrossContext();
    if (options.configsService)
        c.Bind<ConfigsProviderService>().ToValue(options.configsService).CrossContext();
    c.Bind<engine::AnalyticsSink>().ToValue(sink).CrossContext();
    c.Bind<engine::IUrlOpener>().ToValue(opener).CrossContext();
    c.Bind<AnalyticsManager>().ToSingleton().CrossContext();
    if (options.models) {
        std::shared_ptr<IOverlaySpawner> spawner = overlay;
        // The test's spawner replaces the default in the binding only; the overlay member still
        // holds the TestOverlay.
        if (options.overlay) spawner = options.overlay;
        c.Bind<IOverlaySpawner>().ToValue(spawner).CrossContext();
        c.Bind<MapLoadedSignal>().ToSingleton().CrossContext();
        c.Bind<PlayerLevelUpSignal>().ToSingleton().CrossContext();
        MainContext::BindModels(c);
    }
    if (options.bind) options.bind(c);
    if (options.models) {
        // As in MainContext: they exist from the start, listening to signals and model events.
        c.GetInstance<NotificationsModel>();
        c.GetInstance<AnalyticsManager>();
    }
}

// The contexts go before their view objects. The sink, overlay and store are kept, so a test can
// still look at them afterwards.
void GameTestWorld::Stop() {
    while (!_added.empty()) _added.pop_back();
    context.reset();
    _windows.reset();
    // The canvas is a child of a view destroyed below, so the pointer would dangle.
    windowsCanvas = nullptr;
    for (const engine::Ref<engine::Object>& view : _views) {
        // A view that the test has already destroyed gives null here and is skipped.
        if (engine::Object* object = view.Get()) {
            object->SetActive(false);
            engine::Object::Destroy(object);
        }
    }
    _views.clear();
}

void GameTestWorld::Restart() {
    // Copied before Stop, so nothing written while the contexts go down is carried over. Values
    // not yet committed are lost with the default store, whereas a store of the test's own is kept
    // as it is.
    engine::SettingsMap committed = store->Committed();
    Stop();
    if (!options.store) store = std::make_shared<engine::MemorySettingsStore>(std::move(committed));
    Start();
}

// The returned context is owned by this world and stays valid until Stop or destruction. Restart
// does not make it again.
engine::Context& GameTestWorld::AddContext(const std::string& view,
                                           TestContext::Bindings bindings) {
    engine::Object* object = world.CreateObject(view);
    _views.push_back(object->ref());
    _added.push_back(std::make_unique<TestContext>(object, std::move(bindings)));
    _added.back()->Start();
    return *_added.back();
}

void GameTestWorld::Step(int frames, double delta) {
    for (int i = 0; i < frames; ++i) {
        world.Step(delta);
        // Committing after every step means that settings written in a frame count as saved once
        // that frame is over.
        store->CommitFrame();
    }
}

engine::Object* GameTestWorld::Build(const nlohmann::json& data, engine::Transform* parent) {
    // Components must not wake up before their references are filled in, so the lifecycle is held
    // back until the whole tree is read and the fixups are resolved.
    world.SuspendLifecycle();
    engine::LoadContext ctx;
    ctx.file = "test";
    engine::Object* obj = nullptr;
    try {
        obj = engine::ObjectReader::ReadObject(data, parent, nullptr, ctx, "");
        engine::ObjectReader::ResolveFixups(ctx);
    } catch (...) {
        // Without this, a failed read would leave the world suspended for the rest of the test.
        world.ResumeLifecycle();
        throw;
    }
    world.ResumeLifecycle();
    // Creation runs last, on a complete tree; a read that yields no object skips it and returns
    // null.
    if (obj) world.RunCreation(*obj);
    return obj;
}

std::filesystem::path GameTestWorld::content() const {
    return _content ? _content->path() : testing_support::RepositoryAssets();
}

}  // namespace game::testing
