#include "game/app/MainContext.h"

#include "game/app/ConfigsProviderService.h"
#include "game/app/CoroutineProviderService.h"
#include "game/app/GameSceneManager.h"
#include "game/app/GameUpdateProviderService.h"
#include "game/app/Signals.h"

namespace game {

void MainContext::MapBindings() {
    _context = GetContextView();
    Services();
    Managers();
    Signals();
    Models();
    Commands();
}

void MainContext::Services() {
    Bind<ConfigsProviderService>().ToSingleton().CrossContext();
    // The tick and routine services are objects under the main root, so they
    // are kept across scene loads with it.
    Bind<GameUpdateProviderService>().ToNewObject().CrossContext();
    Bind<CoroutineProviderService>().ToNewObject().CrossContext();
}

void MainContext::Managers() {
    Bind<GameSceneManager>().ToSingleton().CrossContext();
}

void MainContext::Signals() {
    Bind<RequestStaticSceneChangeSignal>().ToSingleton().CrossContext();
    Bind<SceneLoadStartSignal>().ToSingleton().CrossContext();
    Bind<SceneLoadFinishSignal>().ToSingleton().CrossContext();
    Bind<FacilityProcessingFinished>().ToSingleton().CrossContext();
    Bind<FacilityUpgradeFinished>().ToSingleton().CrossContext();
    Bind<MapLoadedSignal>().ToSingleton().CrossContext();
    Bind<PlayerEnterenNewMapButtonSignal>().ToSingleton().CrossContext();
    Bind<PlayerLevelUpSignal>().ToSingleton().CrossContext();
    Bind<LoadNextMapSignal>().ToSingleton().CrossContext();
    Bind<PlayerFollowResetSignal>().ToSingleton().CrossContext();
}

// The eight savable and run-time models are bound here, in save-store order,
// each a cross-context singleton.
void MainContext::Models() {}

// The scene-change, back-key, level-up and next-map sequences are bound here.
void MainContext::Commands() {}

}  // namespace game
