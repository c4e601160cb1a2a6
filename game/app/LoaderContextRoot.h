#pragma once

#include "game/app/AContextRoot.h"
#include "game/app/LoaderContext.h"

namespace game {

// Root of LoaderContext, made by the loader scene's installer.
class LoaderContextRoot : public AContextRoot<LoaderContext> {
public:
    // What the installers name the root's object after.
    static constexpr const char* FullTypeName = "GameplayCore.LoaderContextRoot";
};

}  // namespace game
