#pragma once

#include "game/model/ModelFwd.h"
#include "game/storage/RunLongHost.h"

#include "engine/core/Fwd.h"
#include "engine/render/Bounds.h"

#include <glm/vec3.hpp>

#include <memory>
#include <unordered_map>

namespace engine {
class Fadeable;
}

namespace game {

// Keeps the player in sight: scenery marked Fadeable that stands between the
// camera and the player's body fades while it covers them and comes back
// after, each change one short tween of its alpha. Only while the World draws:
// a headless run skips it.
class SceneryFader {
public:
    static constexpr float FadedAlpha = 0.3f;
    static constexpr float FadeSeconds = 0.25f;
    // Heights above the player's feet that must stay in sight.
    static constexpr float BodyPoints[] = {0.4f, 1.0f, 1.6f};

    SceneryFader() = default;
    SceneryFader(const SceneryFader&) = delete;
    SceneryFader& operator=(const SceneryFader&) = delete;

    void Inject(engine::Injector& injector);
    void PostConstruct();

    // The per-frame part; public for the frame hook.
    void Tick();

    // Whether the line from `eye` to `target` passes through the box.
    static bool Covers(const engine::Bounds& box, const glm::vec3& eye, const glm::vec3& target);
    // Whether any part of the scenery hides any of the body's points from the eye.
    static bool Covers(const engine::Fadeable& scenery, const glm::vec3& eye,
                       const glm::vec3& feet);

private:
    std::shared_ptr<UnitsModel> _unitsModel;
    RunLongHost _host;
    // Whether each one was covering at the last frame; only changes start a tween.
    std::unordered_map<engine::Fadeable*, bool> _covering;
};

}  // namespace game
