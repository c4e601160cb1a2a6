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
//
// Nothing of it waits for ever: a marker that does not come within
// MARKER_WAIT leaves its leg out, and a walk that has not arrived within its
// bound (twice the time it should take, plus WALK_GRACE) puts the player on
// the marker. The camera is given back to the player however the walk ends.
class S3_MansionFirstSpawn : public ATutorialStep, public IInteractionZone {
public:
    static constexpr float FIRST_WAIT = 1.5f;
    static constexpr int32_t PRIMED_PROPS = 7;
    static constexpr float PRIMED_CYCLE = 1.5f;
    static constexpr double PRIMED_STORAGE = 300;
    static constexpr float MARKER_WAIT = 3.0f;
    static constexpr float WALK_GRACE = 1.0f;
    // A walk at no speed at all still ends.
    static constexpr float WALK_LIMIT = 20.0f;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;

    engine::Routine Interact(UnitModules unit) override;

    // Seconds a walk of `distance` may take before the player is put on its end.
    static float WalkBound(float distance, float moveSpeed, float speedModifier);

private:
    static engine::Routine ShowNewArea(std::shared_ptr<S3_MansionFirstSpawn> self);
    static engine::Routine WalkThrough(std::shared_ptr<S3_MansionFirstSpawn> self,
                                       UnitModules unit);
    static engine::Routine WalkTo(UnitModules unit, glm::vec3 target, float speedModifier);
    static engine::Routine WaitPrimedCycle(std::shared_ptr<Facility> building, float primedTotal);
    void Follow(float speed, float time) const;
    void ResetFollow();

    engine::Ref<FollowCameraController> _followCameraController;
    std::shared_ptr<PlayerFollowResetSignal> _playerFollowResetSignal;
    bool _followReset = false;
};

}  // namespace game
