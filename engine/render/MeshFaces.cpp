/*
 * Appends single faces to a mesh and sweeps profiles into rings of them. Lathe hands each of its
 * cells to Quad, and Quad hands cells with merged corners to Triangle, so degenerate input is
 * settled in one place. Faces are only added at the end of the lists; the bounds and version stay
 * untouched, so the caller runs MarkChanged once it is done.
 */
#include "engine/render/MeshFaces.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {
namespace {
// Serves as a squared distance in Same, where it means points closer than 1e-6, and as a cross
// product length in the face emitters, where it bounds twice the area.
constexpr float kTiny = 1e-12f;

bool Same(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < kTiny;
}

// Grows the four attribute lists together. A mesh built only through here keeps them equally long,
// so one base index fits them all.
void Emit(Mesh& mesh, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    mesh.Positions.push_back(p);
    mesh.Normals.push_back(n);
    mesh.Colors.push_back(glm::vec4(1.0f));
    mesh.Uvs.push_back(uv);
}
}  // namespace

void MeshFaces::Triangle(Mesh& mesh, const std::array<glm::vec3, 3>& p,
                         const std::array<glm::vec2, 3>& uv) {
    // By the right-hand rule this points at the side from which the corners run counter-clockwise;
    // its length is twice the area.
    glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    float len = glm::length(n);
    if (len < kTiny) return;
    n /= len;
    const uint32_t base = static_cast<uint32_t>(mesh.Positions.size());
    for (int i = 0; i < 3; ++i) Emit(mesh, p[i], n, uv[i]);
    mesh.Indices.insert(mesh.Indices.end(), {base, base + 1, base + 2});
}

void MeshFaces::Quad(Mesh& mesh, const std::array<glm::vec3, 4>& p,
                     const std::array<glm::vec2, 4>& uv) {
    // Each case leaves out one of the two merged corners and keeps the others in order, so the
    // winding survives. If a second pair coincides as well, Triangle finds no area and adds
    // nothing.
    if (Same(p[0], p[1])) return Triangle(mesh, {p[0], p[2], p[3]}, {uv[0], uv[2], uv[3]});
    if (Same(p[1], p[2])) return Triangle(mesh, {p[0], p[1], p[3]}, {uv[0], uv[1], uv[3]});
    if (Same(p[2], p[3])) return Triangle(mesh, {p[0], p[1], p[2]}, {uv[0], uv[1], uv[2]});
    if (Same(p[3], p[0])) return Triangle(mesh, {p[0], p[1], p[2]}, {uv[0], uv[1], uv[2]});
    // The diagonals' cross product is the best single normal for a slightly bent quad.
    glm::vec3 n = glm::cross(p[2] - p[0], p[3] - p[1]);
    float len = glm::length(n);
    if (len < kTiny) return;
    n /= len;
    const uint32_t base = static_cast<uint32_t>(mesh.Positions.size());
    for (int i = 0; i < 4; ++i) Emit(mesh, p[i], n, uv[i]);
    mesh.Indices.insert(mesh.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshFaces::Lathe(Mesh& mesh, std::span<const glm::vec2> profile, int32_t segments) {
    if (profile.size() < 2 || segments < 3) return;
    // v counts bands evenly, whatever their length: the side of a cylinder, the second of three
    // bands, covers 1/3 to 2/3.
    const float bands = static_cast<float>(profile.size() - 1);
    auto at = [](const glm::vec2& p, float angle) {
        return glm::vec3(p.x * std::cos(angle), p.y, p.x * std::sin(angle));
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 p0 = profile[i], p1 = profile[i + 1];
        const float v0 = static_cast<float>(i) / bands, v1 = static_cast<float>(i + 1) / bands;
        for (int32_t j = 0; j < segments; ++j) {
            const float a0 =
                glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            // The last step ends at a full turn instead of wrapping to 0, as u1 does at 1, so the
            // texture does not run backwards across the closing cell.
            const float a1 =
                glm::two_pi<float>() * static_cast<float>(j + 1) / static_cast<float>(segments);
            const float u0 = static_cast<float>(j) / static_cast<float>(segments);
            const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
            // Angles grow towards +z, which is to the left of a viewer outside
            // looking in, so the a1 corner comes first for a counter-clockwise face.
            Quad(mesh, {at(p0, a1), at(p0, a0), at(p1, a0), at(p1, a1)},
                 {glm::vec2(u1, v0), glm::vec2(u0, v0), glm::vec2(u0, v1), glm::vec2(u1, v1)});
        }
    }
}

}  // namespace engine
