/*
 * Puts the window type's readable name in the message; only the exception's class says what went
 * wrong.
 */
#include "game/ui/windows/WindowAlreadyRegisteredException.h"

#include "game/ui/windows/WindowTypeName.h"

namespace game {

WindowAlreadyRegisteredException::WindowAlreadyRegisteredException(std::type_index windowType)
    : std::runtime_error("Window : " + WindowTypeName(windowType)) {}

}  // namespace game
