#pragma once

#include "game/core/CoreFwd.h"
#include "game/tutorial/ATutorialStep.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Ref.h"

#include <memory>

namespace game {

// s2_flats_introduction: on the first arrival at the flats, 1.5 s after the
// player is found, the camera catches up with the player from the overview
// shot and then gets its normal follow back.
class S2_FlatsFirstSpawn : public ATutorialStep {
public:
    static constexpr float FIRST_WAIT = 1.5f;
    static constexpr float CATCH_UP_SPEED = 3.0f;
    static constexpr float CATCH_UP_ZOOM = 20.0f;
    static constexpr float CATCH_UP_TIME = 0.5f;
    static constexpr float CATCH_UP_WAIT = 0.75f;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;

private:
    static engine::Routine ShowNewArea(std::shared_ptr<S2_FlatsFirstSpawn> self);

    engine::Ref<FollowCameraController> _followCameraController;
    std::shared_ptr<PlayerFollowResetSignal> _playerFollowResetSignal;
};

}  // namespace game
