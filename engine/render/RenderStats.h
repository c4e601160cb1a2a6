#pragma once

#include <cstdint>

namespace engine {

// What the last rendered frame cost, as a device counted it.
struct RenderStats {
    uint32_t DrawCalls = 0;
    uint64_t Triangles = 0;
    uint32_t Instances = 0;  // copies drawn by mesh draws, single items included
    uint32_t Culled = 0;     // items and instanced copies outside the view or the camera's layers
    uint32_t Skipped = 0;    // could not be drawn (missing or broken mesh, no font)
    uint32_t Uploads = 0;    // meshes and textures sent to the GPU this frame
    uint64_t Frames = 0;     // frames rendered by this device so far
};

}  // namespace engine
