/*
 * Loads GameContextRoot, whose Awake then creates, starts and launches GameContext.
 */
#include "game/app/GameContextInstaller.h"

#include "engine/data/FieldRegistry.h"
#include "game/app/GameContextRoot.h"

namespace game {

void GameContextInstaller::ContextLoad() {
    Load<GameContextRoot>(true);
}

}  // namespace game
