/*
 * Shows a movement hint and completes the step once the player is far enough from the start
 * position of the Beggar map. The hint is optional: without an overlay or configs the script still
 * waits for the movement.
 */
#include "game/tutorial/S1_MoveAroundStep.h"

#include "game/model/IOverlaySpawner.h"
#include "game/model/MapsModel.h"
#include "game/model/config/Configs.h"

#include "engine/inject/Injector.h"

#include <glm/geometric.hpp>

namespace game {

void S1_MoveAroundStep::Inject(engine::Injector& injector) {
    ATutorialStep::Inject(injector);
    injector.Into(_overlay);
    injector.Into(_configs);
}

void S1_MoveAroundStep::Uninject() {
    _overlay.Reset();
    _configs.reset();
    ATutorialStep::Uninject();
}

void S1_MoveAroundStep::InitStep() {
    Run(MoveAroundView(std::static_pointer_cast<S1_MoveAroundStep>(shared_from_this())));
}

engine::Routine S1_MoveAroundStep::MoveAroundView(std::shared_ptr<S1_MoveAroundStep> self) {
    if (IOverlaySpawner* overlay = self->_overlay.Get(); overlay && self->_configs) {
        if (engine::Object* hint =
                overlay->SpawnObject(self->_configs->Assets.Tutorial_MoveAroundView))
            self->_hint = hint->ref();
    }
    co_await self->GetPlayer();
    if (!self->_mapsModel) co_return;
    const glm::vec3 spawn = self->_mapsModel->GetPlayerPositionForMap(eMap::Beggar, false);
    // The distance is measured from the map's spawn point, not from where the player stood when
    // the step began, so a player already far enough away finishes at once.
    while (glm::distance(self->PlayerPosition(), spawn) < MOVE_DISTANCE)
        co_await engine::NextFrame{};
    DestroyObject(self->_hint);
    self->CompleteStep();
}

}  // namespace game
