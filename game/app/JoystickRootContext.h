#pragma once

#include "game/app/AContextRoot.h"
#include "game/app/JoystickContext.h"

namespace game {

// Root of the joystick's context, carried by its system object.
class JoystickRootContext : public AContextRoot<JoystickContext> {
public:
    // What the installers name the root's object after.
    static constexpr const char* FullTypeName = "UiOverlayTools.JoystickRootContext";
};

}  // namespace game
