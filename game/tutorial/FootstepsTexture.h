#pragma once

#include "engine/render/Material.h"

namespace game {

// The look of the footsteps trail: one tile of a left and a right footprint,
// drawn in code, repeated along the ribbon (u runs along the trail, from the
// player towards the marker; v across it).
class FootstepsTexture {
public:
    // The shared trail material (alpha-blended ribbon with the footprints),
    // made on first use and kept for the run.
    static const engine::Material& TrailMaterial();
    // A fresh tile of `size` x `size` pixels: white prints on clear.
    static engine::Image MakeTile(int32_t size);
};

}  // namespace game
