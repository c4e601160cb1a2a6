/*
 * Generates flat-shaded primitives and combines finished meshes. The primitives build lists of
 * points or a radius and height profile, and leave normals, vertices, indices and the removal of
 * faces without area to MeshFaces. Merge bakes transforms and tints into a new mesh, and
 * MergeByCell sorts parts into ground cells before calling it. Nothing here keeps state between
 * calls. Whatever edits the attribute lists must finish with MarkChanged, since that refreshes the
 * bounds and tells devices to upload again.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/render/MeshFaces.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

namespace engine {

// A radius of 0 leaves the corners sharp and gives one cell per face: 6 quads, so 24 vertices and
// 12 triangles. Despite the segment count of 1 this does not reach ChamferBox, which needs a
// radius above 0.
Mesh MeshBuilder::Box(const glm::vec3& size) {
    return RoundedBox(size, 0.0f, 1);
}

namespace {
// Stops along one axis of a rounded box: the rounding bands at both ends and
// one straight cell between them (none when the bands meet).
std::vector<float> RoundedStops(float half, float radius, int32_t segments) {
    // With half 0.5, radius 0.1 and 2 segments the stops are -0.5, -0.45, -0.4, 0.4, 0.45 and 0.5.
    // With radius 0 both loops are skipped and only the two ends remain.
    std::vector<float> stops{-half};
    for (int32_t k = 1; k <= segments && radius > 0.0f; ++k)
        stops.push_back(-half + radius * static_cast<float>(k) / static_cast<float>(segments));
    // Starts at the inner end of the upper band and stops short of half, which is added last. When
    // the radius equals half, both bands meet at 0 and the tolerance drops the repeated stop,
    // which would make a cell of no width.
    for (int32_t k = 0; k < segments && radius > 0.0f; ++k) {
        float t = half - radius + radius * static_cast<float>(k) / static_cast<float>(segments);
        if (t > stops.back() + 1e-6f) stops.push_back(t);
    }
    // A side of zero length ends up with a single stop, so the faces that span it get no cells.
    if (half > stops.back() + 1e-6f) stops.push_back(half);
    return stops;
}

// A box of the given half size with its edges cut at 45 degrees `radius` deep:
// six faces, twelve bevels and eight corner triangles, 44 triangles in all.
Mesh ChamferBox(const glm::vec3& half, float radius) {
    // At the largest radius the inner box has no extent along the shortest side. Faces and bevels
    // that shrink to a line or a point that way are dropped by MeshFaces.
    const glm::vec3 inner = half - glm::vec3(radius);
    // The corner of face `axis` on the side the signs point to.
    auto corner = [&](int axis, const glm::ivec3& sign) {
        // With half 0.5 and radius 0.1, axis 0 and signs (1, 1, 1) give (0.5, 0.4, 0.4): full
        // reach along the face's own axis, drawn in along the other two.
        glm::vec3 p = glm::vec3(sign) * inner;
        p[axis] = static_cast<float>(sign[axis]) * half[axis];
        return p;
    };
    Mesh mesh;
    // Points go round a convex piece; turn them to face away from the centre.
    auto emit = [&](std::vector<glm::vec3> p) {
        const glm::vec3 centre =
            std::accumulate(p.begin(), p.end(), glm::vec3(0.0f)) / static_cast<float>(p.size());
        // The box is convex and centred on the origin, so the centre of a piece also serves as its
        // outward direction. Callers need only list the corners in order round the piece, in
        // either sense.
        if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), centre) < 0.0f)
            std::reverse(p.begin(), p.end());
        if (p.size() == 3) {
            MeshFaces::Triangle(mesh, {p[0], p[1], p[2]},
                                {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0.5f, 1)});
        } else {
            MeshFaces::Quad(mesh, {p[0], p[1], p[2], p[3]},
                            {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)});
        }
    };
    for (int a = 0; a < 3; ++a) {
        // b follows a cyclically, pairing x with y, y with z and z with x. Each pair comes up once
        // with four sign choices, which gives the twelve bevels without repeats.
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (int s : {1, -1}) {
            std::vector<glm::vec3> face;
            for (const glm::ivec2 uv :
                 {glm::ivec2(1, 1), glm::ivec2(-1, 1), glm::ivec2(-1, -1), glm::ivec2(1, -1)}) {
                glm::ivec3 sign(0);
                sign[a] = s, sign[b] = uv.x, sign[c] = uv.y;
                face.push_back(corner(a, sign));
            }
            emit(face);
            // The bevel between this face and face b, along axis c.
            for (int t : {1, -1}) {
                glm::ivec3 lo(0), hi(0);
                // lo and hi are the bevel's two ends along c. Going lo, hi on face a and then hi,
                // lo on face b walks round the quad; the same order twice would cross it.
                lo[a] = hi[a] = s, lo[b] = hi[b] = t, lo[c] = -1, hi[c] = 1;
                emit({corner(a, lo), corner(a, hi), corner(b, hi), corner(b, lo)});
            }
        }
    }
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives (1, -1, 1).
        const glm::ivec3 sign(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        emit({corner(0, sign), corner(1, sign), corner(2, sign)});
    }
    mesh.MarkChanged();
    return mesh;
}

// One side of the sharp box, spanned by the unit axes u and v. Their order matters: cross(u, v)
// must point outward, because the quads are wound u first, then v. For +x, (0, 0, -1) x (0, 1, 0)
// = (1, 0, 0).
struct BoxFace {
    int normalAxis;
    float normalSign;
    glm::vec3 u, v;
};
}  // namespace

Mesh MeshBuilder::RoundedBox(const glm::vec3& size, float radius, int32_t segments) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // The upper limit keeps the inner box from turning negative, which would give glm::clamp a
    // lower bound above its upper one.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    if (segments == 1 && radius > 0.0f) return ChamferBox(half, radius);
    const glm::vec3 inner = half - glm::vec3(radius);
    const BoxFace faces[] = {
        {0, 1.0f, {0, 0, -1}, {0, 1, 0}}, {0, -1.0f, {0, 0, 1}, {0, 1, 0}},
        {1, 1.0f, {1, 0, 0}, {0, 0, -1}}, {1, -1.0f, {1, 0, 0}, {0, 0, 1}},
        {2, 1.0f, {1, 0, 0}, {0, 1, 0}},  {2, -1.0f, {-1, 0, 0}, {0, 1, 0}},
    };
    // Points on the sharp box are pulled onto the rounded one: towards the inner
    // box, then out again by the radius along the way they came.
    auto round = [&](glm::vec3 p) {
        // With half 0.5 and radius 0.1 the sharp corner (0.5, 0.5, 0.5) has c = (0.4, 0.4, 0.4)
        // and a distance of 0.173, so it moves to about 0.458 on each axis. A point over the flat
        // middle is already one radius away and stays put.
        glm::vec3 c = glm::clamp(p, -inner, inner);
        glm::vec3 d = p - c;
        float len = glm::length(d);
        // At radius 0 the inner box is the whole box and d is zero, so the point is kept instead
        // of dividing by zero.
        return len > 1e-9f ? c + d * (radius / len) : p;
    };
    Mesh mesh;
    for (const BoxFace& f : faces) {
        // f.u and f.v may point down their axes, but the stops are symmetric about 0, so
        // neighbouring faces still reach the same points along a shared edge.
        const int ua = f.u.x != 0 ? 0 : (f.u.y != 0 ? 1 : 2);
        const int va = f.v.x != 0 ? 0 : (f.v.y != 0 ? 1 : 2);
        const std::vector<float> us = RoundedStops(half[ua], radius, segments);
        const std::vector<float> vs = RoundedStops(half[va], radius, segments);
        glm::vec3 origin(0.0f);
        origin[f.normalAxis] = f.normalSign * half[f.normalAxis];
        auto point = [&](size_t i, size_t j) { return round(origin + f.u * us[i] + f.v * vs[j]); };
        auto uv = [&](size_t i, size_t j) {
            // Measured on the sharp box, before rounding, with v running from the top of the face
            // down. The 1e-9 keeps a side of zero length from dividing by zero.
            return glm::vec2((us[i] + half[ua]) / (2.0f * half[ua] + 1e-9f),
                             1.0f - (vs[j] + half[va]) / (2.0f * half[va] + 1e-9f));
        };
        for (size_t j = 0; j + 1 < vs.size(); ++j) {
            for (size_t i = 0; i + 1 < us.size(); ++i) {
                MeshFaces::Quad(
                    mesh, {point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)},
                    {uv(i, j), uv(i + 1, j), uv(i + 1, j + 1), uv(i, j + 1)});
            }
        }
    }
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::Sphere(float radius, int32_t subdivisions) {
    // Each level multiplies the triangles by four: 20, 80, 320, 1280 and at most 5120.
    subdivisions = std::clamp(subdivisions, 0, 4);
    // The golden ratio, about 1.618: the twelve points (±1, ±t, 0) and their cyclic turns are the
    // corners of a regular icosahedron. They are not of unit length, hence the normalize when the
    // faces are copied.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                     {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                     {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<glm::vec3, 3>> tris;
    const int ico[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : ico)
        tris.push_back({glm::normalize(points[f[0]]), glm::normalize(points[f[1]]),
                        glm::normalize(points[f[2]])});
    for (int32_t s = 0; s < subdivisions; ++s) {
        std::vector<std::array<glm::vec3, 3>> next;
        next.reserve(tris.size() * 4);
        for (const auto& f : tris) {
            // Edge midpoints lie inside the sphere, so they are pushed back out to unit length.
            // Three corner triangles and the middle one replace the old face, listed in its own
            // winding so that they still face outward.
            glm::vec3 ab = glm::normalize(f[0] + f[1]), bc = glm::normalize(f[1] + f[2]),
                      ca = glm::normalize(f[2] + f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        tris = std::move(next);
    }
    Mesh mesh;
    auto uv = [](const glm::vec3& n) {
        // Longitude and latitude of the unit direction: +x maps to (0.5, 0.5) and the top pole to
        // v = 0. Rounding can leave n.y just past 1, where asin would return NaN, so it is
        // clamped.
        return glm::vec2(0.5f + std::atan2(n.z, n.x) / glm::two_pi<float>(),
                         0.5f - std::asin(std::clamp(n.y, -1.0f, 1.0f)) / glm::pi<float>());
    };
    for (const auto& f : tris) {
        MeshFaces::Triangle(mesh, {f[0] * radius, f[1] * radius, f[2] * radius},
                            {uv(f[0]), uv(f[1]), uv(f[2])});
    }
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int32_t segments) {
    const float h = height * 0.5f;
    // Starting and ending on the axis closes both caps: their quads collapse to triangles at the
    // centre. With 12 segments that is 12 + 24 + 12 = 48 triangles.
    const glm::vec2 profile[] = {{0.0f, -h}, {radius, -h}, {radius, h}, {0.0f, h}};
    Mesh mesh;
    MeshFaces::Lathe(mesh, profile, std::max(segments, 3));
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::Cone(float radius, float height, int32_t segments) {
    const float h = height * 0.5f;
    // The first band is the base and the second the slope. Both touch the axis, so 12 segments
    // give 24 triangles.
    const glm::vec2 profile[] = {{0.0f, -h}, {radius, -h}, {0.0f, h}};
    Mesh mesh;
    MeshFaces::Lathe(mesh, profile, std::max(segments, 3));
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::Capsule(float radius, float height, int32_t segments, int32_t rings) {
    rings = std::max(rings, 1);
    radius = std::max(radius, 0.0f);
    // Half the length between the caps: height 2 and radius 0.5 give 0.5. A height below two radii
    // gives 0, and the result is a sphere-like shape of two radii, taller than asked.
    const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    std::vector<glm::vec2> profile;
    for (int32_t i = 0; i <= rings; ++i) {
        float a = -glm::half_pi<float>() +
                  glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), -straight + radius * std::sin(a)});
    }
    // The lower cap ended at (radius, -straight) and this one begins at (radius, straight), so the
    // band joining them is the straight side. With straight at 0 the two points coincide and
    // MeshFaces drops that band.
    for (int32_t i = 0; i <= rings; ++i) {
        float a = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), straight + radius * std::sin(a)});
    }
    // The cosine of a rounded half pi is not exactly 0. Setting the ends onto the axis makes the
    // pole corners coincide, so Quad turns them into triangles.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    Mesh mesh;
    MeshFaces::Lathe(mesh, profile, std::max(segments, 3));
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::Plane(float width, float depth, int32_t cellsX, int32_t cellsZ) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    Mesh mesh;
    for (int32_t z = 0; z < cellsZ; ++z) {
        for (int32_t x = 0; x < cellsX; ++x) {
            // The uvs run over the whole plane, not per cell: with 4 cells, the second covers 0.25
            // to 0.5.
            float u0 = static_cast<float>(x) / cellsX, u1 = static_cast<float>(x + 1) / cellsX;
            float v0 = static_cast<float>(z) / cellsZ, v1 = static_cast<float>(z + 1) / cellsZ;
            auto at = [&](float u, float v) {
                return glm::vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth);
            };
            // Counter-clockwise seen from above: +x then -z.
            MeshFaces::Quad(
                mesh, {at(u0, v1), at(u1, v1), at(u1, v0), at(u0, v0)},
                {glm::vec2(u0, v1), glm::vec2(u1, v1), glm::vec2(u1, v0), glm::vec2(u0, v0)});
        }
    }
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::Quad(float width, float height) {
    // For that viewer u runs from left to right and v from top to bottom.
    const float w = width * 0.5f, h = height * 0.5f;
    Mesh mesh;
    // Counter-clockwise seen from -z, where the screen's right is world -x.
    MeshFaces::Quad(mesh,
                    {glm::vec3(w, -h, 0.0f), glm::vec3(-w, -h, 0.0f), glm::vec3(-w, h, 0.0f),
                     glm::vec3(w, h, 0.0f)},
                    {glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f), glm::vec2(1.0f, 0.0f),
                     glm::vec2(0.0f, 0.0f)});
    mesh.MarkChanged();
    return mesh;
}

Mesh MeshBuilder::Merge(std::span<const MeshPart> parts) {
    Mesh out;
    // Counted only to reserve space. Parts rejected below are included, so this is an upper bound.
    size_t vertices = 0, indices = 0;
    for (const MeshPart& part : parts) {
        if (part.Source) {
            vertices += part.Source->VertexCount();
            indices += part.Source->Indices.size();
        }
    }
    out.Positions.reserve(vertices);
    out.Normals.reserve(vertices);
    out.Colors.reserve(vertices);
    out.Uvs.reserve(vertices);
    out.Indices.reserve(indices);

    for (const MeshPart& part : parts) {
        if (!part.Source) {
            Log::Warning("MeshBuilder::Merge: a part has no mesh; left out");
            continue;
        }
        const Mesh& m = *part.Source;
        // Must come before the copy loop, which indexes each non-empty attribute list by vertex
        // without further checks.
        if (std::string problem = m.Validate(); !problem.empty()) {
            Log::Warning("MeshBuilder::Merge: mesh ", m.Id(), " left out: ", problem);
            continue;
        }
        // Under a non-uniform scale the plain matrix would tilt normals off their surface. Scaling
        // x by 2 turns the normal direction (1, 1, 0) into (0.5, 1, 0), which is then brought back
        // to unit length.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.Transform)));
        const bool mirrored = glm::determinant(glm::mat3(part.Transform)) < 0.0f;
        // Taken before this part's vertices are added: after a first part of 24 vertices, index 0
        // of the second becomes 24.
        const uint32_t base = static_cast<uint32_t>(out.Positions.size());
        for (size_t i = 0; i < m.VertexCount(); ++i) {
            out.Positions.push_back(glm::vec3(part.Transform * glm::vec4(m.Positions[i], 1.0f)));
            glm::vec3 n = m.Normals.empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : m.Normals[i];
            n = normalMatrix * n;
            float len = glm::length(n);
            out.Normals.push_back(len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f));
            out.Colors.push_back((m.Colors.empty() ? Color::White : m.Colors[i]) * part.Tint);
            out.Uvs.push_back(m.Uvs.empty() ? glm::vec2(0.0f) : m.Uvs[i]);
        }
        for (size_t t = 0; t + 2 < m.Indices.size(); t += 3) {
            out.Indices.push_back(base + m.Indices[t]);
            // A mirror turns the winding inside out; swapping two corners turns it back.
            out.Indices.push_back(base + m.Indices[mirrored ? t + 2 : t + 1]);
            out.Indices.push_back(base + m.Indices[mirrored ? t + 1 : t + 2]);
        }
    }
    out.MarkChanged();
    return out;
}

std::vector<Mesh> MeshBuilder::MergeByCell(std::span<const MeshPart> parts, float cellSize) {
    // Written as a negation so that NaN also lands here. This path returns one mesh even when it
    // is empty, unlike the cells below.
    if (!(cellSize > 0.0f)) return {Merge(parts)};
    std::map<std::pair<int64_t, int64_t>, std::vector<MeshPart>> cells;
    for (const MeshPart& part : parts) {
        glm::vec3 center = part.Source
                               ? part.Source->GetBounds().Transformed(part.Transform).Center()
                               : glm::vec3(0.0f);
        // Parts without a mesh still go to Merge, which reports them.
        auto key = std::make_pair(static_cast<int64_t>(std::floor(center.z / cellSize)),
                                  static_cast<int64_t>(std::floor(center.x / cellSize)));
        cells[key].push_back(part);
    }
    std::vector<Mesh> meshes;
    for (auto& [cell, members] : cells) {
        Mesh merged = Merge(members);
        // A cell whose parts were all left out by Merge yields no mesh.
        if (merged.VertexCount()) meshes.push_back(std::move(merged));
    }
    return meshes;
}

void MeshBuilder::DropGroundUndersides(Mesh& mesh, float groundY) {
    constexpr float kOnGround = 1e-3f;
    const auto onGround = [&](uint32_t i) {
        return std::abs(mesh.Positions[i].y - groundY) <= kOnGround;
    };
    std::vector<uint32_t> kept;
    kept.reserve(mesh.Indices.size());
    for (size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
        const uint32_t a = mesh.Indices[t], b = mesh.Indices[t + 1], c = mesh.Indices[t + 2];
        // Triangles with an index out of range are dropped too; this has to precede the position
        // lookups below.
        if (a >= mesh.Positions.size() || b >= mesh.Positions.size() ||
            c >= mesh.Positions.size()) {
            continue;
        }
        // Only the sign of n.y is used, so the normal is not brought to unit length.
        const glm::vec3 n = glm::cross(mesh.Positions[b] - mesh.Positions[a],
                                       mesh.Positions[c] - mesh.Positions[a]);
        if (onGround(a) && onGround(b) && onGround(c) && n.y < 0.0f) continue;
        kept.insert(kept.end(), {a, b, c});
    }
    // Nothing was removed, so the version stays as it is and devices keep their copy.
    if (kept.size() == mesh.Indices.size()) return;
    mesh.Indices = std::move(kept);
    mesh.MarkChanged();
}

}  // namespace engine
