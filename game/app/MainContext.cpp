/*
 * Wires up the game-wide services, managers, signals, models and command sequences, bound across
 * contexts so that other contexts can inject them. The balance data is loaded first, while the
 * bindings are still being made, and a failed load is reported to the World. After that, control
 * passes from a dispatched signal through the command binder to the commands tied to it.
 */
#include "game/app/MainContext.h"

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/UrlOpener.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/app/MapCommands.h"
#include "game/app/PlayerLevelUpdateCommand.h"
#include "game/app/RunEnvironment.h"
#include "game/app/StaticSceneChangeCommand.h"
#include "game/app/TransitionCommands.h"
#include "game/audio/SoundCues.h"
#include "game/camera/SceneryFader.h"
#include "game/core/CoroutineProviderService.h"
#include "game/core/GameSceneManager.h"
#include "game/core/GameUpdateProviderService.h"
#include "game/core/Signals.h"
#include "game/model/MapsModel.h"
#include "game/model/NotificationsModel.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/PlayerSettings.h"
#include "game/model/ProgressionModel.h"
#include "game/model/StorageModel.h"
#include "game/model/TutorialModel.h"
#include "game/model/UIModel.h"
#include "game/model/UnitsModel.h"
#include "game/model/config/Configs.h"
#include "game/model/config/ConfigsProviderService.h"
#include "game/tutorial/TutorialFlow.h"

namespace game {

// The order matters: configs are loaded and bound before the models, and the GetInstance calls
// come last, when everything this context binds is available for injection. An object that is
// created on start-up belongs at the end, not inside one of the groups.
void MainContext::MapBindings() {
    _context = GetContextView();
    Services();
    Managers();
    Signals();
    BindModels(*this);
    Commands();
    // Exist from start-up on: they listen to signals and model events.
    GetInstance<NotificationsModel>();
    GetInstance<AnalyticsManager>();
    GetInstance<SoundCues>();
    GetInstance<SceneryFader>();
}

void MainContext::Services() {
    Bind<ConfigsProviderService>().ToSingleton().CrossContext();
    // Created while this context has bound nothing else, so its construction cannot count on the
    // managers, signals or models below.
    auto configs = GetInstance<ConfigsProviderService>();
    if (!configs->All()) {
        // The balance data is the game: without it there is nothing to play.
        world().Fail("cannot start: " + configs->error());
        // An empty Configs keeps the type bound after a failure, since MapBindings still goes on
        // to create objects.
        Bind<Configs>().ToValue(std::make_shared<Configs>()).CrossContext();
    } else {
        // The cast drops const without copying: whoever injects Configs shares the provider's own
        // object, so a write through it would change the data for everyone.
        Bind<Configs>().ToValue(std::const_pointer_cast<Configs>(configs->All())).CrossContext();
    }
    // The tick and routine services are objects under the main root, so they
    // are kept across scene loads with it.
    Bind<GameUpdateProviderService>().ToNewObject().CrossContext();
    Bind<CoroutineProviderService>().ToNewObject().CrossContext();
}

void MainContext::Managers() {
    Bind<GameSceneManager>().ToSingleton().CrossContext();
    // The runner's sink and opener, or the World's in-memory twins.
    const RunEnvironment& run = world().Service<RunEnvironment>();
    Bind<engine::AnalyticsSink>().ToValue(run.Analytics()).CrossContext();
    Bind<engine::IUrlOpener>().ToValue(run.UrlOpener()).CrossContext();
    Bind<AnalyticsManager>().ToSingleton().CrossContext();
    Bind<SoundCues>().ToSingleton().CrossContext();
    Bind<SceneryFader>().ToSingleton().CrossContext();
}

// Singletons, so that sender and listeners meet on the same object; an instance made per injection
// would have no listeners.
void MainContext::Signals() {
    Bind<RequestStaticSceneChangeSignal>().ToSingleton().CrossContext();
    Bind<SceneLoadStartSignal>().ToSingleton().CrossContext();
    Bind<SceneLoadFinishSignal>().ToSingleton().CrossContext();
    Bind<MapLoadedSignal>().ToSingleton().CrossContext();
    Bind<PlayerEnterenNewMapButtonSignal>().ToSingleton().CrossContext();
    Bind<PlayerLevelUpSignal>().ToSingleton().CrossContext();
    Bind<LoadNextMapSignal>().ToSingleton().CrossContext();
    Bind<PlayerFollowResetSignal>().ToSingleton().CrossContext();
}

// Binds through the context passed in, not through this, so the same set of models can be bound
// into another context.
void MainContext::BindModels(engine::Context& context) {
    context.Bind<StorageModel>().ToSingleton().CrossContext();
    context.Bind<UIModel>().ToSingleton().CrossContext();
    context.Bind<MapsModel>().ToSingleton().CrossContext();
    context.Bind<UnitsModel>().ToSingleton().CrossContext();
    context.Bind<ProgressionModel>().ToSingleton().CrossContext();
    context.Bind<PlayerParametersModel>().ToSingleton().CrossContext();
    context.Bind<NotificationsModel>().ToSingleton().CrossContext();
    context.Bind<TutorialModel>().ToSingleton().CrossContext();
    context.Bind<PlayerSettings>().ToSingleton().CrossContext();
    // Bound as a ready value: the table is built from TutorialFlow::Make() right here, not by the
    // injector on first request.
    context.Bind<TutorialFlowTable>()
        .ToValue(std::make_shared<TutorialFlowTable>(TutorialFlowTable{TutorialFlow::Make()}))
        .CrossContext();
}

// The scene-change, back-key, level-up and next-map sequences are bound here.
void MainContext::Commands() {
    commandBinder()
        .Bind<RequestStaticSceneChangeSignal>()
        .To<StaticSceneChangeCommand>()
        .InSequence();
    // This signal is not bound in Signals(): InputServiceContext binds it across contexts.
    commandBinder().Bind<BackButtonPressedSignal>().To<ProcessBackButtonCommand>().InSequence();
    commandBinder().Bind<PlayerLevelUpSignal>().To<PlayerLevelUpdateCommand>().InSequence();
    // Each command starts once the one before it has finished or released its hold, so the To
    // calls set the order of the map change. There is no Once() here, unlike in the loader's
    // sequence, so the chain stays bound for every later map.
    commandBinder()
        .Bind<LoadNextMapSignal>()
        .To<ShowTransitionCommand>()
        .To<UnloadMapCommand>()
        .To<LoadNextMapDataCommand>()
        .To<LoadMapCommand>()
        .To<HideTransitionCommand>()
        .InSequence();
}

}  // namespace game
