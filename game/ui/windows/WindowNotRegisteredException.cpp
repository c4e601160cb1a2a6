/*
 * Builds the same message as WindowAlreadyRegisteredException, so catch by class to tell them
 * apart.
 */
#include "game/ui/windows/WindowNotRegisteredException.h"

#include "game/ui/windows/WindowTypeName.h"

namespace game {

WindowNotRegisteredException::WindowNotRegisteredException(std::type_index windowType)
    : std::runtime_error("Window : " + WindowTypeName(windowType)) {}

}  // namespace game
