#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class FacilityParticleEmitter;

// The animation of a facility at work: an animator layer that is blended in
// while the facility processes, and emitters that play meanwhile.
class ProcessingZoneAnimations : public engine::Component {
public:
    // Resets the animator, blends its layer in over 0.1 s and restarts every emitter.
    void RunAnimations();
    // Blends the layer out over 0.5 s, stops the animator and every emitter.
    void StopAnimations();

    static void DescribeFields(engine::FieldSet& f);

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Animator> _animationController;
    int _layerIndex = 1;
    std::vector<engine::Ref<FacilityParticleEmitter>> _particles;
};

}  // namespace game
