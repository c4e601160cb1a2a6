#pragma once

#include "game/model/ModelFwd.h"
#include "game/tutorial/ATutorialStep.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>

namespace game {

// s3_mansion_new_area: on the mansion, once the player's level reaches the
// unlock level of the first food facility, the camera shows the new area
// (whose marker is triggered to open it) and then that facility.
class S3_NewAreaStep : public ATutorialStep {
public:
    static constexpr float LEVEL_POLL = 0.1f;
    static constexpr float FOCUS_TIME = 0.75f;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;
    void DestroyStep() override;

    int32_t RequiredLevel() const { return _requiredLevel; }

private:
    static engine::Routine ShowNewArea(std::shared_ptr<S3_NewAreaStep> self);
    void OnPlayerLevelUpdate(int32_t level);

    std::shared_ptr<ProgressionModel> _progressionModel;
    engine::Ref<FollowCameraController> _followCameraController;
    int32_t _requiredLevel = 0;
    int32_t _currentLevel = 0;
};

}  // namespace game
