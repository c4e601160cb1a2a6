#include "game/app/InputServiceContext.h"

#include "game/app/Signals.h"

namespace game {

void InputServiceContext::MapBindings() {
    _context = GetContextView();
    Bind<BackButtonPressedSignal>().ToSingleton().CrossContext();
}

}  // namespace game
