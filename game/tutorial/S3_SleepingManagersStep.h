#pragma once

#include "game/model/ModelFwd.h"
#include "game/tutorial/ATutorialStep.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// s3_mansion_sleeping_manager: the first manager that falls asleep after the
// step was made gets a camera shot. Not tied to a map. Later sleeps start
// nothing, so the step plays and finishes once.
class S3_SleepingManagersStep : public ATutorialStep {
public:
    static constexpr float FOCUS_TIME = 0.75f;
    static constexpr float FOCUS_HOLD = 1.5f;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;
    void DestroyStep() override;

    bool HasStarted() const { return _started; }

private:
    static engine::Routine WaitForManager(std::shared_ptr<S3_SleepingManagersStep> self,
                                          engine::Ref<engine::Object> unit);
    void OnUnitSleep(IUnit* unit);

    engine::Ref<FollowCameraController> _followCameraController;
    bool _started = false;
};

}  // namespace game
