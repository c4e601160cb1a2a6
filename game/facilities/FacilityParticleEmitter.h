#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/DrawItems.h"
#include "engine/render/RenderContributor.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <random>
#include <vector>

namespace game {

// A small looping emitter of soft discs for a facility at work (sparks,
// coins, steam): while playing it emits Rate particles a second inside a
// disc of Radius around this object; each rises at Speed, fades and is gone
// after Lifetime seconds of game time. Drawn as one particle draw. With a
// Duration (seconds, 0: until stopped) each Play is a burst that stops itself.
class FacilityParticleEmitter : public engine::RenderContributor {
public:
    void Play();
    // Stops emitting; live particles finish their flight.
    void Stop();
    // Removes every live particle, of this emitter and, with `withChildren`,
    // of the emitters below it.
    void Clear(bool withChildren = true);
    bool isPlaying() const { return _playing; }
    size_t LiveCount() const { return _live.size(); }

    void Contribute(engine::RenderFrame& frame) override;

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Live {
        glm::vec3 Position{0.0f};
        glm::vec3 Velocity{0.0f};
        float Age = 0;
    };

    float _rate = 6;
    float _lifetime = 1.0f;
    float _speed = 1.0f;
    float _radius = 0.3f;
    float _size = 0.18f;
    glm::vec4 _color{1.0f, 0.9f, 0.5f, 0.9f};
    bool _playOnAwake = false;
    float _duration = 0;

    std::vector<Live> _live;
    engine::ParticleDraw _draw;
    std::minstd_rand _random{0xf00d};
    float _pending = 0;
    float _playedFor = 0;
    bool _playing = false;
};

}  // namespace game
