#pragma once

#include "game/app/AContextRoot.h"
#include "game/app/WindowsManagerContext.h"

namespace game {

// Root of the window manager's context, carried by its system object.
class WindowsManagerRootContext : public AContextRoot<WindowsManagerContext> {
public:
    // What the installers name the root's object after.
    static constexpr const char* FullTypeName = "WindowsManager.WindowsManagerRootContext";
};

}  // namespace game
