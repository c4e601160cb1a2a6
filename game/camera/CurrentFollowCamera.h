#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraComponent.h"

namespace game {

// The camera of the follow controller that started last in a World, and who
// wants to know when it changes. One per World, made on first use, so a new
// World starts with no camera and no listener.
class CurrentFollowCamera {
public:
    engine::Ref<engine::CameraComponent> Camera;
    engine::Event<> Changed;
};

}  // namespace game
