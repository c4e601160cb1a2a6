#include "game/app/LocalStorageContext.h"

namespace game {

void LocalStorageContext::MapBindings() {
    _context = GetContextView();
    BindLocalStorageService();
}

// The save store service is bound here as a cross-context singleton.
void LocalStorageContext::BindLocalStorageService() {}

}  // namespace game
