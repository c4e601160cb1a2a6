/*
 * Binds the joystick among the root's children for other contexts too.
 */
#include "game/app/JoystickContext.h"

#include "game/input/IJoystick.h"

namespace game {

void JoystickContext::MapBindings() {
    _context = GetContextView();
    Bind<IJoystick>().ToChildObject().CrossContext();
}

}  // namespace game
