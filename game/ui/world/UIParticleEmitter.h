#pragma once

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/render/RenderContributor.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace game {

// One live particle, in world space.
struct UIParticle {
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    float Age = 0;       // seconds of game time
    float Lifetime = 1;  // seconds of game time
    // The elapsed share of its life, 0..1.
    float Progress() const { return Lifetime > 0 ? Age / Lifetime : 1.0f; }
};

// A small emitter of camera-facing particles for the UI effects (coins flying
// to the HUD, sleep bubbles over a bar, an income burst). Particles start at
// the emitter's position, fly along its forward within a cone, fall with
// gravity and die after the start lifetime; they live on game time and only
// move while the emitter is active. Jobs added to OnParticlesUpdate run every
// frame after the particles moved and may move them further (pulling them
// into a target). Each emitter is one particle draw.
class UIParticleEmitter : public engine::RenderContributor {
public:
    // Raised in the emitter's late update with every live particle.
    engine::Event<std::vector<UIParticle>&> OnParticlesUpdate;

    void Play();
    // Ends emission over time; live particles fly on.
    void Stop();
    void Clear();
    // Stop and Clear of this emitter and every emitter below it.
    void StopAndClear(bool withChildren);
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    float StartLifetime() const { return _startLifetime; }
    const std::vector<UIParticle>& Particles() const { return _particles; }

    void Contribute(engine::RenderFrame& frame) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Spawn();

    float _startLifetime = 0.6f;
    float _startSpeed = 3.0f;
    float _startSize = 0.4f;
    float _endSizeMultiplier = 1.0f;
    glm::vec4 _startColor{1.0f};
    bool _fadeOut = false;
    float _gravity = 0.0f;     // metres per second squared, downwards
    float _spread = 0.0f;      // half-angle of the emission cone, degrees
    float _emitRadius = 0.0f;  // particles start within this disc around the emitter
    float _rate = 0.0f;        // particles per second while playing
    bool _playOnAwake = false;
    int _maxParticles = 200;

    std::vector<UIParticle> _particles;
    float _emitDebt = 0;
    bool _playing = false;
};

}  // namespace game
