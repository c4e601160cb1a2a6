#pragma once

#include "game/app/AContextRoot.h"
#include "game/app/MainContext.h"

namespace game {

// Root of MainContext, made once per run by the first installer and kept
// across scene loads.
class MainContextRoot : public AContextRoot<MainContext> {
public:
    // What the installers name the root's object after.
    static constexpr const char* FullTypeName = "GameplayCore.MainContextRoot";
};

}  // namespace game
