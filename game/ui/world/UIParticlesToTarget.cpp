/*
 * Hooks into an emitter's OnParticlesUpdate while enabled and bends its particles towards a target
 * object. Each call refreshes the target's world point and then lets the job move the particles in
 * place.
 */
#include "game/ui/world/UIParticlesToTarget.h"

#include "game/ui/hud/DataBinder_MainCamera_SetToCanvas.h"
#include "game/ui/world/UIParticleEmitter.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

#include <algorithm>
#include <cmath>

namespace game {

void UIParticlesToTarget::Job::Execute(std::vector<UIParticle>& particles) const {
    for (UIParticle& p : particles) {
        // The share applies to the distance still left on each frame. At half life it is about
        // 0.00003; at 95 % it is about 0.46, so a particle 2 units away moves about 0.93.
        const float k =
            std::clamp(std::pow(std::clamp(p.Progress(), 0.0f, 1.0f), 15.0f), 0.0f, 1.0f);
        p.Position += (Target - p.Position) * k;
    }
}

void UIParticlesToTarget::OnEnable() {
    // An emitter assigned in the template takes precedence; otherwise the one on this object is
    // used.
    if (!_ps)
        _ps = engine::Ref<UIParticleEmitter>::From(object().GetComponent<UIParticleEmitter>());
    if (UIParticleEmitter* ps = _ps.Get())
        ps->OnParticlesUpdate.Add<&UIParticlesToTarget::OnParticlesUpdate>(this);
}

void UIParticlesToTarget::OnDisable() {
    if (UIParticleEmitter* ps = _ps.Get())
        ps->OnParticlesUpdate.Remove<&UIParticlesToTarget::OnParticlesUpdate>(this);
}

void UIParticlesToTarget::OnParticlesUpdate(std::vector<UIParticle>& particles) {
    // Without a target the particles simply keep their free flight.
    engine::Object* target = _target.Get();
    if (!target) return;
    // A target whose place cannot be told this frame keeps the last one.
    if (std::optional<glm::vec3> point = DataBinder_MainCamera_SetToCanvas::WorldPointOf(*target))
        _job.Target = *point;
    _job.Execute(particles);
}

void UIParticlesToTarget::DescribeFields(engine::FieldSet& f) {
    f.Field("Ps", &UIParticlesToTarget::_ps).Field("Target", &UIParticlesToTarget::_target);
}

}  // namespace game
