/*
 * Binds the overlay controllers, and the spawner for notifications, to objects under the context's
 * root and shares them with other contexts.
 */
#include "game/app/UiOverlayToolsContext.h"

#include "game/model/IOverlaySpawner.h"
#include "game/ui/overlay/UiOverlayInputBlockerController.h"
#include "game/ui/overlay/UiOverlayNonInteractiveController.h"
#include "game/ui/overlay/UiOverlayScreenController.h"
#include "game/ui/overlay/UiOverlayUiBlockerController.h"

namespace game {

void UiOverlayToolsContext::MapBindings() {
    _context = GetContextView();
    // ToChildObject relies on the root's object tree, so each type bound this way has to be
    // present there.
    Bind<UiOverlayScreenController>().ToChildObject().CrossContext();
    Bind<UiOverlayNonInteractiveController>().ToChildObject().CrossContext();
    Bind<UiOverlayInputBlockerController>().ToChildObject().CrossContext();
    Bind<UiOverlayUiBlockerController>().ToChildObject().CrossContext();
    // What the notifications spawn into: the non-interactive layer.
    Bind<IOverlaySpawner>().ToChildObject().CrossContext();
}

}  // namespace game
