#pragma once

#include "game/app/AContextRoot.h"
#include "game/app/GameContext.h"

namespace game {

// Root of GameContext, made by the game scene's installer.
class GameContextRoot : public AContextRoot<GameContext> {
public:
    // What the installers name the root's object after.
    static constexpr const char* FullTypeName = "GameplayCore.GameContextRoot";
};

}  // namespace game
