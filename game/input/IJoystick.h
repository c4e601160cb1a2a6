#pragma once

#include "engine/core/Fwd.h"

#include <glm/vec2.hpp>

namespace game {

// The on-screen stick as the player and the camera see it. Directions are
// screen-relative with y up: pushing the stick towards the top of the screen
// gives (0, 1). Length is at most 1.
class IJoystick {
public:
    virtual ~IJoystick() = default;

    // A tap was recognised since the last read; reading clears it.
    virtual bool IsTap() = 0;
    virtual float Horizontal() const = 0;
    virtual float Vertical() const = 0;
    virtual glm::vec2 Direction() const = 0;
    virtual bool Visible() const = 0;
    // The last flick's unit direction, or (0,0); reading clears it.
    virtual glm::vec2 FastDirection() = 0;
    // The camera that renders the joystick's canvas (the follow camera calls
    // this once it has started).
    virtual void SetCamera(engine::CameraComponent* camera) = 0;
};

}  // namespace game
