#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// What the follow camera follows and how: the zoom eases to `Zoom` over
// `Time` unscaled seconds; the look point closes on the target at a rate of
// `SpeedMultiplier` per second.
struct CameraFollowParams {
    engine::Ref<engine::Object> FollowTarget;
    float Zoom = 0.0f;
    float Time = 0.0f;
    float SpeedMultiplier = 5.0f;
};

}  // namespace game
