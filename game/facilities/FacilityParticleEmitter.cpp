/*
 * Emits particles from a flat disc around the object, lets them rise and fades them out. Play and
 * Stop control only the emission; Update ages and moves live particles in either state, so those
 * already out finish their flight after Stop, while Clear removes them at once. Contribute turns
 * the live list into this frame's draw.
 */
#include "game/facilities/FacilityParticleEmitter.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

namespace game {

void FacilityParticleEmitter::DescribeFields(engine::FieldSet& f) {
    f.Field("Rate", &FacilityParticleEmitter::_rate);
    f.Field("Lifetime", &FacilityParticleEmitter::_lifetime);
    f.Field("Speed", &FacilityParticleEmitter::_speed);
    f.Field("Radius", &FacilityParticleEmitter::_radius);
    f.Field("Size", &FacilityParticleEmitter::_size);
    f.Field("Color", &FacilityParticleEmitter::_color);
    f.Field("PlayOnAwake", &FacilityParticleEmitter::_playOnAwake);
    f.Field("Duration", &FacilityParticleEmitter::_duration);
}

void FacilityParticleEmitter::Awake() {
    if (_playOnAwake) Play();
}

void FacilityParticleEmitter::Play() {
    _playing = true;
    _playedFor = 0;
}

void FacilityParticleEmitter::Stop() {
    _playing = false;
    _pending = 0;
}

void FacilityParticleEmitter::Clear(bool withChildren) {
    _live.clear();
    _pending = 0;
    if (!withChildren) return;
    for (FacilityParticleEmitter* child :
         object().GetComponentsInChildren<FacilityParticleEmitter>(true)) {
        // Passes false because the list gathered here already covers the children; each needs to
        // clear only itself.
        if (child != this) child->Clear(false);
    }
}

void FacilityParticleEmitter::Update() {
    const float dt = engine::Time::deltaTime();
    for (Live& p : _live) {
        p.Age += dt;
        p.Position += p.Velocity * dt;
    }
    const float lifetime = _lifetime;
    std::erase_if(_live, [lifetime](const Live& p) { return p.Age >= lifetime; });
    // Comes after the ageing above so that a stopped emitter still lets its particles run out.
    if (!_playing || _rate <= 0) return;
    // A burst: emits for Duration seconds, then stops by itself.
    if (_duration > 0) {
        _playedFor += dt;
        if (_playedFor > _duration) {
            Stop();
            return;
        }
    }
    // Carries fractions over between frames so the rate holds at any frame time. At a rate of 20
    // and 0.016 s per frame, 0.32 is added each time; the fourth frame reaches 1.28, emits one and
    // keeps 0.28.
    _pending += _rate * dt;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec3 origin = transform().position();
    while (_pending >= 1.0f) {
        _pending -= 1.0f;
        const float angle = unit(_random) * 6.2831853f;
        // The square root spreads particles evenly over the disc's area: a sample of 0.25 gives
        // half the radius, so a quarter of them fall in the inner quarter of the area.
        const float r = std::sqrt(unit(_random)) * _radius;
        Live p;
        p.Position = origin + glm::vec3(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
        // The upward speed varies from 0.7 to 1.3 times _speed.
        p.Velocity = glm::vec3(0.0f, _speed * (0.7f + 0.6f * unit(_random)), 0.0f);
        _live.push_back(p);
    }
}

void FacilityParticleEmitter::Contribute(engine::RenderFrame& frame) {
    if (_live.empty()) return;
    _draw.Particles.clear();
    _draw.Layer = object().layer();
    for (const Live& p : _live) {
        engine::Particle& out = _draw.Particles.emplace_back();
        out.Position = p.Position;
        out.Size = _size;
        out.Color = _color;
        // Fades alpha linearly with age: at 0.5 s of a 2 s lifetime, 0.75 of it is left. The 0.001
        // floor avoids dividing by zero.
        out.Color.w *= 1.0f - std::clamp(p.Age / std::max(_lifetime, 0.001f), 0.0f, 1.0f);
    }
    frame.Particles.push_back(_draw);
}

}  // namespace game
