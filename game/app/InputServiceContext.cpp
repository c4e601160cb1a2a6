/*
 * Binds three cross-context entries in different ways: the service on a new object, the signal as
 * one shared instance, the controller from the root's children.
 */
#include "game/app/InputServiceContext.h"

#include "game/core/Signals.h"
#include "game/input/InputService.h"
#include "game/input/ScreenTapController.h"

namespace game {

void InputServiceContext::MapBindings() {
    _context = GetContextView();
    Bind<InputService>().ToNewObject().CrossContext();
    Bind<BackButtonPressedSignal>().ToSingleton().CrossContext();
    Bind<ScreenTapController>().ToChildObject().CrossContext();
}

}  // namespace game
