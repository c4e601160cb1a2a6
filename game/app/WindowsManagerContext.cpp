#include "game/app/WindowsManagerContext.h"

namespace game {

void WindowsManagerContext::MapBindings() {
    _context = GetContextView();
}

}  // namespace game
