#pragma once

#include "engine/core/Fwd.h"

#include <cstdint>

namespace game {

// Camera settings of one scene. `Scene` is the scene's static identifier (the value of its
// name in the static scene table); in JSON it is written as that name ("Main_Game") or as the
// number itself.
class CameraForScene {
public:
    int32_t Scene = 0;
    int32_t SceneSubID = 0;
    float DefaultZoom = 32.5f;

    void Read(const engine::JsonRead& at);
};

}  // namespace game
