/*
 * Turns a closed outline into two meshes. CornerPoint rounds one corner; GenerateWallsPoints
 * samples it along the whole loop for the wall ribbon, and GenerateFloor takes just the middle of
 * each corner for the rim of the fan. Corners are computed in world space and the origin is
 * subtracted afterwards.
 */
#include "game/render/UpgradeVfxGeometry.h"

#include "game/utils/BezierUtils.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

constexpr float kMinLength = 0.00001f;

// Points that coincide have no direction; the zero vector returned for them keeps a division by
// zero, and so NaN positions, out of the meshes.
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length <= kMinLength ? glm::vec3(0.0f) : v / length;
}

}  // namespace

// The indices wrap, so the last points use the first ones as neighbours. With the corner at
// (0,0,0), neighbours at (-4,0,0) and (0,0,4) and an offset of 1, the arc runs from (-1,0,0) to
// (0,0,1), and t = 0.5 gives (-0.25,0,0.25).
glm::vec3 UpgradeVfxGeometry::CornerPoint(std::span<const glm::vec3> outline, size_t i,
                                          float cornersOffset, float t) {
    const size_t n = outline.size();
    const glm::vec3& p = outline[i % n];
    const glm::vec3& c = outline[(i + 1) % n];
    const glm::vec3& next = outline[(i + 2) % n];
    const glm::vec3 a = c + SafeNormalize(p - c) * cornersOffset;
    const glm::vec3 d = c + SafeNormalize(next - c) * cornersOffset;
    return exGetBeizerPoint(a, c, d, t);
}

std::vector<glm::vec3> UpgradeVfxGeometry::GenerateWallsPoints(std::span<const glm::vec3> outline,
                                                               const glm::vec3& origin,
                                                               const Settings& settings) {
    std::vector<glm::vec3> points;
    if (outline.empty() || settings.CornersSplits <= 0) return points;
    const float splits = static_cast<float>(settings.CornersSplits);
    points.reserve(outline.size() * static_cast<size_t>(settings.CornersSplits));
    for (size_t i = 0; i < outline.size(); ++i) {
        for (int k = 0; k < settings.CornersSplits; ++k) {
            // Real division: the k-th of CornersSplits steps, shifted by half an offset step.
            float t = settings.CornersOffset / splits * 0.5f + static_cast<float>(k) / splits;
            // With an offset of 1 and 8 splits, t runs from 0.0625 to 0.9375. With an offset of 10
            // the shift alone is 0.625, and the clamp holds the later points at the end of the
            // arc.
            t = std::clamp(t, 0.0f, 1.0f);
            points.push_back(CornerPoint(outline, i, settings.CornersOffset, t) - origin);
        }
    }
    return points;
}

bool UpgradeVfxGeometry::GenerateWals(std::span<const glm::vec3> outline, const glm::vec3& origin,
                                      const Settings& settings, engine::Mesh& mesh) {
    if (outline.size() < static_cast<size_t>(MIN_POINTS)) return false;
    const std::vector<glm::vec3> rounded = GenerateWallsPoints(outline, origin, settings);
    mesh.Clear();
    const glm::vec3 up(0.0f, settings.WallHeight, 0.0f);
    float walked = 0.0f;
    // Vertices come in pairs, foot at the even index and top at the odd one; the indices below and
    // the colouring in UpgradeVfxSetup rely on this. The horizontal texture coordinate follows the
    // distance walked, so uneven point spacing does not stretch the texture.
    for (size_t i = 0; i < rounded.size(); ++i) {
        if (i > 0) walked += glm::length(rounded[i] - rounded[i - 1]);
        mesh.Positions.push_back(rounded[i]);
        mesh.Positions.push_back(rounded[i] + up);
        mesh.Uvs.push_back({walked * settings.UvScale, 0.0f});
        mesh.Uvs.push_back({walked * settings.UvScale, 1.0f});
    }
    const uint32_t count = static_cast<uint32_t>(mesh.Positions.size());
    // b and n are the foot vertices of neighbouring pairs. Four corners of 8 splits give 64
    // vertices, so the last b is 62 and n wraps to 0. The first six indices make one side, the
    // other six the same triangles with reversed winding.
    for (uint32_t b = 0; b < count; b += 2) {
        // The last quad closes the loop onto the first pair; each quad is drawn from both sides.
        const uint32_t n = (b + 2) % count;
        mesh.Indices.insert(mesh.Indices.end(),
                            {b, b + 1, n + 1, b, n + 1, n, b, n + 1, b + 1, b, n, n + 1});
    }
    mesh.RecalculateNormals();
    return true;
}

bool UpgradeVfxGeometry::GenerateFloor(std::span<const glm::vec3> outline, const glm::vec3& origin,
                                       const Settings& settings, engine::Mesh& mesh) {
    if (outline.size() < static_cast<size_t>(MIN_POINTS)) return false;
    // The mean of the outline points, in world space like the corner middles, so the rim must be
    // pulled towards it by a direction taken before the origin is subtracted.
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : outline) centre += p;
    centre /= static_cast<float>(outline.size());

    mesh.Clear();
    mesh.Positions.push_back(glm::vec3(0.0f));
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec3 middle = CornerPoint(outline, i, settings.CornersOffset, 0.5f);
        mesh.Positions.push_back(middle - origin -
                                 SafeNormalize(middle - centre) * settings.WallsOffset);
    }
    mesh.Normals.assign(mesh.Positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    const uint32_t count = static_cast<uint32_t>(mesh.Positions.size());
    for (uint32_t i = 1; i < count; ++i) {
        // Vertex 0 is the hub, so the rim has to wrap to 1 instead: with four corners count is 5,
        // and i = 4 gives j = 0, corrected to 1.
        uint32_t j = (i + 1) % count;
        if (j == 0) j = 1;
        mesh.Indices.insert(mesh.Indices.end(), {0u, i, j});
    }
    mesh.MarkChanged();
    return true;
}

}  // namespace game
