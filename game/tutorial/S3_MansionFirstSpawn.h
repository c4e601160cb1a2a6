#pragma once

#include "game/core/CoreFwd.h"
#include "game/tutorial/ATutorialStep.h"
#include "game/ui/SceneFwd.h"
#include "game/units/IInteractionZone.h"

#include "engine/core/Ref.h"

#include <memory>

namespace game {

// s3_mansion_introduction: on the first arrival at the mansion the step takes
// the player through a short walk-through as an interaction zone: the first
// building is primed to fill its storage with 300, the player walks to it
// (its marker is triggered) and on to the cash point, and the camera follows.
class S3_MansionFirstSpawn : public ATutorialStep, public IInteractionZone {
public:
    static constexpr float FIRST_WAIT = 1.5f;
    static constexpr int32_t PRIMED_PROPS = 7;
    static constexpr float PRIMED_CYCLE = 1.5f;
    static constexpr double PRIMED_STORAGE = 300;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;

    engine::Routine Interact(UnitModules unit) override;

private:
    static engine::Routine ShowNewArea(std::shared_ptr<S3_MansionFirstSpawn> self);
    static engine::Routine WalkThrough(std::shared_ptr<S3_MansionFirstSpawn> self,
                                       UnitModules unit);
    static engine::Routine WalkTo(UnitModules unit, glm::vec3 target, float speedModifier);
    void Follow(float speed, float time) const;

    engine::Ref<FollowCameraController> _followCameraController;
    std::shared_ptr<PlayerFollowResetSignal> _playerFollowResetSignal;
};

}  // namespace game
