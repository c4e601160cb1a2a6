#pragma once

#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace game {

// The two meshes of the level-up effect, fitted to a facility's outline: a
// wall ribbon along the outline with rounded corners and a flat floor fan
// inside it. The outline is a closed loop of world points; both meshes are
// built relative to `origin` (positions minus origin, not rotated).
class UpgradeVfxGeometry {
public:
    // Fewest outline points that make a mesh.
    static constexpr int MIN_POINTS = 3;

    struct Settings {
        float WallHeight = 1.0f;
        int CornersSplits = 8;       // points per rounded corner
        float CornersOffset = 1.0f;  // how far from a corner its rounding starts and ends
        float UvScale = 1.0f;        // texture repeats per world unit along the ribbon
        float WallsOffset = 0.25f;   // how far the fan's rim lies inside the rounded outline
    };

    // The rounded outline: CornersSplits points per outline point, each corner
    // cut by a quadratic arc through the corner (outline point i + 1).
    static std::vector<glm::vec3> GenerateWallsPoints(std::span<const glm::vec3> outline,
                                                      const glm::vec3& origin,
                                                      const Settings& settings);

    // The double-sided ribbon of WallHeight along the rounded outline. False,
    // leaving the mesh untouched, below MIN_POINTS outline points.
    static bool GenerateWals(std::span<const glm::vec3> outline, const glm::vec3& origin,
                             const Settings& settings, engine::Mesh& mesh);

    // The fan from the origin to each corner's middle, pulled WallsOffset
    // towards the outline's centre. False, untouched, below MIN_POINTS.
    static bool GenerateFloor(std::span<const glm::vec3> outline, const glm::vec3& origin,
                              const Settings& settings, engine::Mesh& mesh);

    // The point at t of corner i's rounding (world space).
    static glm::vec3 CornerPoint(std::span<const glm::vec3> outline, size_t i, float cornersOffset,
                                 float t);
};

}  // namespace game
