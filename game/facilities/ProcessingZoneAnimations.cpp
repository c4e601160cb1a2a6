/*
 * Switches a facility's working look on and off: an animator layer is faded by its weight while
 * particle emitters start or stop with it. References that are unset or gone are skipped, so
 * either half works without the other.
 */
#include "game/facilities/ProcessingZoneAnimations.h"

#include "game/facilities/FacilityParticleEmitter.h"
#include "game/utils/TweenHelpers.h"

#include "engine/anim/Animator.h"
#include "engine/data/FieldRegistry.h"

namespace game {

void ProcessingZoneAnimations::DescribeFields(engine::FieldSet& f) {
    f.Field("AnimationController", &ProcessingZoneAnimations::_animationController);
    f.Field("LayerIndex", &ProcessingZoneAnimations::_layerIndex);
    f.Field("Particles", &ProcessingZoneAnimations::_particles);
}

void ProcessingZoneAnimations::OnEnable() {
    // Enabling puts the facility in its idle look; RunAnimations has to be called after that to
    // show work.
    StopAnimations();
}

void ProcessingZoneAnimations::RunAnimations() {
    if (engine::Animator* animator = _animationController.Get()) {
        animator->Rebind();
        // Stopping froze the controller; a reset one plays from its defaults.
        animator->StartPlayback();
        TweenExtensions::DoWeightPower(*animator, 1.0f, 0.1f, _layerIndex);
    }
    for (const auto& ref : _particles) {
        if (FacilityParticleEmitter* emitter = ref.Get()) {
            // Cleared before playing so that particles left from the last run do not mix with the
            // new one.
            emitter->Clear(true);
            emitter->Play();
        }
    }
}

void ProcessingZoneAnimations::StopAnimations() {
    if (engine::Animator* animator = _animationController.Get()) {
        TweenExtensions::DoWeightPower(*animator, 0.0f, 0.5f, _layerIndex);
        animator->StopPlayback();
    }
    for (const auto& ref : _particles) {
        if (FacilityParticleEmitter* emitter = ref.Get()) emitter->Stop();
    }
}

}  // namespace game
