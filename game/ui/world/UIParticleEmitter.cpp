/*
 * Simulates and draws a small set of particles kept in `_particles`. Each LateUpdate emits what
 * the rate owes, ages and moves the particles, removes the expired ones and then raises
 * OnParticlesUpdate, whose listeners may still shift positions. Contribute turns the result into
 * one draw.
 */
#include "game/ui/world/UIParticleEmitter.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/RenderFrame.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

void UIParticleEmitter::Awake() {
    if (_playOnAwake) Play();
}

void UIParticleEmitter::Play() {
    _playing = true;
}

void UIParticleEmitter::Stop() {
    _playing = false;
    // Forgets the unpaid fraction, so a later Play starts counting from zero.
    _emitDebt = 0;
}

void UIParticleEmitter::Clear() {
    _particles.clear();
}

void UIParticleEmitter::StopAndClear(bool withChildren) {
    if (!withChildren) {
        Stop();
        Clear();
        return;
    }
    // The list takes in this emitter too, so it needs no separate call.
    for (UIParticleEmitter* e : object().GetComponentsInChildren<UIParticleEmitter>(true)) {
        e->Stop();
        e->Clear();
    }
}

// Works whether or not the emitter is playing; a count of zero or less spawns nothing.
void UIParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void UIParticleEmitter::Spawn() {
    // At the cap the particle is dropped, not postponed: LateUpdate has already taken it off the
    // debt.
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    const engine::Transform& t = transform();
    UIParticle p;
    p.Lifetime = _startLifetime;
    p.Position = t.position();
    if (_emitRadius > 0) {
        // The disc lies across the emitter's forward, spanned by its right and up axes.
        const glm::vec2 disc = engine::Random::InsideUnitCircle() * _emitRadius;
        p.Position += t.right() * disc.x + t.up() * disc.y;
    }
    // A direction inside the cone around forward: tilt, then turn about forward.
    const float tilt = glm::radians(engine::Random::Range(0.0f, _spread));
    const float turn = glm::radians(engine::Random::Range(0.0f, 360.0f));
    const glm::vec3 side = t.right() * std::cos(turn) + t.up() * std::sin(turn);
    const glm::vec3 dir = t.forward() * std::cos(tilt) + side * std::sin(tilt);
    p.Velocity = glm::normalize(dir) * _startSpeed;
    _particles.push_back(p);
}

void UIParticleEmitter::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (_playing && _rate > 0) {
        // Fractions carry over between frames, so low rates still emit. At 10 per second and 0.04
        // second frames the debt goes 0.4, 0.8, 1.2: the third frame spawns one and keeps 0.2.
        _emitDebt += _rate * dt;
        const int whole = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
    // Particles spawned just above are aged and moved by the full frame as well. Velocity changes
    // before position, so gravity already acts on this step.
    for (UIParticle& p : _particles) {
        p.Age += dt;
        p.Velocity.y -= _gravity * dt;
        p.Position += p.Velocity * dt;
    }
    // Expired particles go before the event is raised, so listeners do not receive them.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const UIParticle& p) { return p.Age >= p.Lifetime; }),
                     _particles.end());
    if (!_particles.empty()) OnParticlesUpdate.Raise(_particles);
}

void UIParticleEmitter::Contribute(engine::RenderFrame& frame) {
    if (_particles.empty()) return;
    engine::ParticleDraw draw;
    draw.Layer = object().layer();
    draw.Particles.reserve(_particles.size());
    for (const UIParticle& p : _particles) {
        const float share = std::clamp(p.Progress(), 0.0f, 1.0f);
        engine::Particle out;
        out.Position = p.Position;
        // Size runs linearly from the start size to its multiple: 0.4 with a multiplier of 0.5 is
        // 0.3 at half life.
        out.Size = _startSize * (1.0f + (_endSizeMultiplier - 1.0f) * share);
        out.Color = _startColor;
        if (_fadeOut) out.Color.w *= 1.0f - share;
        draw.Particles.push_back(out);
    }
    frame.Particles.push_back(std::move(draw));
}

void UIParticleEmitter::DescribeFields(engine::FieldSet& f) {
    f.Field("StartLifetime", &UIParticleEmitter::_startLifetime)
        .Field("StartSpeed", &UIParticleEmitter::_startSpeed)
        .Field("StartSize", &UIParticleEmitter::_startSize)
        .Field("EndSizeMultiplier", &UIParticleEmitter::_endSizeMultiplier)
        .Field("StartColor", &UIParticleEmitter::_startColor)
        .Field("FadeOut", &UIParticleEmitter::_fadeOut)
        .Field("Gravity", &UIParticleEmitter::_gravity)
        .Field("Spread", &UIParticleEmitter::_spread)
        .Field("EmitRadius", &UIParticleEmitter::_emitRadius)
        .Field("Rate", &UIParticleEmitter::_rate)
        .Field("PlayOnAwake", &UIParticleEmitter::_playOnAwake)
        .Field("MaxParticles", &UIParticleEmitter::_maxParticles);
}

}  // namespace game
