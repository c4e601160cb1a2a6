#include "game/app/JoystickContext.h"

namespace game {

void JoystickContext::MapBindings() {
    _context = GetContextView();
}

}  // namespace game
