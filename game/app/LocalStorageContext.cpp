#include "game/app/LocalStorageContext.h"

#include "engine/store/SettingsStore.h"
#include "game/app/RunEnvironment.h"
#include "game/storage/LocalStorageService.h"

namespace game {

void LocalStorageContext::MapBindings() {
    _context = GetContextView();
    BindLocalStorageService();
}

// The save store service is bound here as a cross-context singleton.
void LocalStorageContext::BindLocalStorageService() {
    Bind<engine::ISettingsStore>()
        .ToValue(world().Service<RunEnvironment>().Store())
        .CrossContext();
    Bind<LocalStorageService>().ToSingleton().CrossContext();
}

}  // namespace game
