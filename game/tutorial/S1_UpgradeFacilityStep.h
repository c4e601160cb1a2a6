#pragma once

#include "game/model/ModelFwd.h"
#include "game/tutorial/ATutorialStep.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// s1_homeless_upgrade_facility: once the player holds the first upgrade's
// price, the camera shows the beggar area's upgrade zone and a trail leads
// there until the facility is above level 1. A facility already upgraded
// completes the step with nothing shown.
class S1_UpgradeFacilityStep : public ATutorialStep {
public:
    static constexpr float FOCUS_TIME = 0.75f;
    static constexpr float FOCUS_HOLD = 1.5f;
    static constexpr float BACK_TIME = 0.5f;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;

    const engine::Ref<engine::Object>& Footsteps() const { return _footsteps; }

private:
    static engine::Routine ShowPath(std::shared_ptr<S1_UpgradeFacilityStep> self);

    std::shared_ptr<Configs> _configs;
    std::shared_ptr<StorageModel> _storageModel;
    engine::Ref<FollowCameraController> _followCameraController;
    engine::Ref<engine::Object> _footsteps;
};

}  // namespace game
