#pragma once

#include "game/model/ModelFwd.h"
#include "game/tutorial/ATutorialStep.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// s1_homeless_move_player_around: shows the movement hint on the overlay at
// once and takes it away when the player has walked half a unit from the
// street's spawn point.
class S1_MoveAroundStep : public ATutorialStep {
public:
    static constexpr float MOVE_DISTANCE = 0.5f;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;

    const engine::Ref<engine::Object>& Hint() const { return _hint; }

private:
    static engine::Routine MoveAroundView(std::shared_ptr<S1_MoveAroundStep> self);

    engine::Ref<IOverlaySpawner> _overlay;
    std::shared_ptr<Configs> _configs;
    engine::Ref<engine::Object> _hint;
};

}  // namespace game
