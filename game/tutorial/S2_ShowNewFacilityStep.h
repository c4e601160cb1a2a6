#pragma once

#include "game/model/ModelFwd.h"
#include "game/tutorial/ATutorialStep.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

class CourierFacility;

// s2_flats_show_bakery_facility: once the player's level opens the bakery,
// the camera shows the oven and a trail leads there until the first cake is
// baked; then the camera follows the courier from the moment he is in the
// flat until he leaves with the cakes. The step holds the active sequence
// throughout and always gives it back: leaving the flats (or the courier
// going with the map) ends the show early.
class S2_ShowNewFacilityStep : public ATutorialStep {
public:
    static constexpr float FOCUS_TIME = 0.75f;
    static constexpr float FOCUS_WAIT = 1.5f;
    static constexpr float BACK_WAIT = 0.75f;
    static constexpr float COURIER_WAIT = 2.0f;
    static constexpr float FOLLOW_SPEED = 2.0f;
    static constexpr float FOLLOW_ZOOM = 20.0f;
    static constexpr float FOLLOW_TIME = 0.5f;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;

    const engine::Ref<engine::Object>& Footsteps() const { return _footsteps; }

private:
    static engine::Routine WaitForFacility(std::shared_ptr<S2_ShowNewFacilityStep> self);
    static engine::Routine WaitForCake(std::shared_ptr<S2_ShowNewFacilityStep> self,
                                       std::shared_ptr<Facility> bakery);
    static engine::Routine CourierShow(std::shared_ptr<S2_ShowNewFacilityStep> self);
    static engine::Routine FindMarker(std::shared_ptr<S2_ShowNewFacilityStep> self,
                                      std::shared_ptr<MarkerRequest> request);
    bool OnMansion() const;
    void FollowTarget(const engine::Ref<engine::Object>& target);

    std::shared_ptr<ProgressionModel> _progressionModel;
    engine::Ref<FollowCameraController> _followCameraController;
    std::shared_ptr<Configs> _configs;
    std::shared_ptr<PlayerFollowResetSignal> _playerFollowResetSignal;
    engine::Ref<engine::Object> _footsteps;
};

}  // namespace game
