/*
 * Binds the canvas from the root's children and the service as a singleton, both shared across
 * contexts.
 */
#include "game/app/WindowsManagerContext.h"

#include "game/ui/windows/WindowsCanvas.h"
#include "game/ui/windows/WindowsService.h"

namespace game {

void WindowsManagerContext::MapBindings() {
    _context = GetContextView();
    Bind<WindowsCanvas>().ToChildObject().CrossContext();
    Bind<WindowsService>().ToSingleton().CrossContext();
}

}  // namespace game
