#pragma once

#include "game/app/MainContextInstaller.h"

namespace game {

// The game scene's installer: brings up GameContext.
class GameContextInstaller : public MainContextInstaller {
protected:
    void ContextLoad() override;
};

}  // namespace game
