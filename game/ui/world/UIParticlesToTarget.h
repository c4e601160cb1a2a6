#pragma once

#include "game/ui/SceneFwd.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

struct UIParticle;

// Pulls the particles of an emitter into a target: each frame, after the
// particles moved, every one goes the share k = clamp01(p^15) of the way to
// the target, p being the elapsed share of its life. They fly freely for most
// of their life and snap into the target at its end (k is 0.21 at 90 %, 1 at
// the end). A target on a camera-drawn HUD is reached on its camera plane.
class UIParticlesToTarget : public engine::Component {
public:
    struct Job {
        glm::vec3 Target{0.0f};
        void Execute(std::vector<UIParticle>& particles) const;
    };

    static void DescribeFields(engine::FieldSet& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnParticlesUpdate(std::vector<UIParticle>& particles);

    engine::Ref<UIParticleEmitter> _ps;
    engine::Ref<engine::Object> _target;
    Job _job;
};

}  // namespace game
