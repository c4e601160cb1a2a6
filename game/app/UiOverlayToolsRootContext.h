#pragma once

#include "game/app/AContextRoot.h"
#include "game/app/UiOverlayToolsContext.h"

namespace game {

// Root of the screen overlays' context, carried by their system object.
class UiOverlayToolsRootContext : public AContextRoot<UiOverlayToolsContext> {
public:
    // What the installers name the root's object after.
    static constexpr const char* FullTypeName = "UiOverlayTools.UiOverlayToolsRootContext";
};

}  // namespace game
