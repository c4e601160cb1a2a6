/*
 * Empties a frame's plan for reuse and counts its triangles over the instances drawn; 36 indices
 * with 10 instances count as 120.
 */
#include "engine/render/FramePlan.h"

namespace engine {

void FramePlan::Clear() {
    Draws.clear();
    Instances.clear();
    StreamVertices.clear();
    StreamIndices.clear();
    OverlayVertices.clear();
    OverlayIndices.clear();
    Culled = 0;
    Skipped = 0;
}

uint64_t FramePlan::Triangles() const {
    uint64_t total = 0;
    for (const PlannedDraw& d : Draws)
        total += static_cast<uint64_t>(d.IndexCount / 3) * d.InstanceCount;
    return total;
}

}  // namespace engine
