#include "engine/render/StreamGeometry.h"

#include "engine/render/Color.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {
// Heights off the ground plane: shapes over shadows over the ground itself.
constexpr float kShadowLift = 0.01f;
constexpr float kShapeLift = 0.02f;

uint32_t Base(const FramePlan& plan) {
    return static_cast<uint32_t>(plan.StreamVertices.size());
}

void Vertex(FramePlan& plan, const glm::vec3& p, const glm::vec3& n, uint32_t color,
            const glm::vec2& uv) {
    plan.StreamVertices.push_back({p, n, color, uv});
}

void QuadIndices(FramePlan& plan, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    plan.StreamIndices.insert(plan.StreamIndices.end(), {a, b, c, a, c, d});
}

// Corners of a rounded rectangle's outline, `kArcSteps` chords per corner, in
// the XZ plane. With `outside` the chords are pushed out to touch the arcs, so
// the polygon covers the curve instead of cutting into it.
constexpr int kArcSteps = 4;
using OutlinePath = std::array<glm::vec2, 4 * (kArcSteps + 1)>;
OutlinePath RoundedRectPath(glm::vec2 half, float radius, bool outside) {
    half = glm::max(half, glm::vec2(0.0f));
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const float reach = outside ? radius / std::cos(glm::quarter_pi<float>() / kArcSteps) : radius;
    const glm::vec2 inner = half - glm::vec2(radius);
    const glm::vec2 centres[] = {
        {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    OutlinePath path;
    size_t i = 0;
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k <= kArcSteps; ++k) {
            const float a =
                glm::half_pi<float>() * (static_cast<float>(c) + static_cast<float>(k) / kArcSteps);
            path[i++] = centres[c] + reach * glm::vec2(std::cos(a), std::sin(a));
        }
    }
    return path;
}

// A shape drawn by the Shape shader from its distance field. Every vertex gets
// its offset from the centre as uv and the half size and corner radius as its
// normal, all in units of the band's thickness (see the shader). Filled shapes
// are one quad; outlines a strip over just their band, so the pixels inside
// cost nothing.
void AppendShapeGeometry(const glm::mat4& transform, glm::vec2 half, float corner, float thickness,
                         bool filled, uint32_t color, FramePlan& plan) {
    const glm::vec3 params(half.x / thickness * (filled ? -1.0f : 1.0f), half.y / thickness,
                           corner / thickness);
    auto vertex = [&](const glm::vec2& p) {
        Vertex(plan, glm::vec3(transform * glm::vec4(p.x, kShapeLift, p.y, 1.0f)), params, color,
               p / thickness);
    };
    const uint32_t base = Base(plan);
    if (filled) {
        for (const glm::vec2& c : {glm::vec2(-half.x, -half.y), glm::vec2(-half.x, half.y),
                                   glm::vec2(half.x, half.y), glm::vec2(half.x, -half.y)}) {
            vertex(c);
        }
        QuadIndices(plan, base, base + 1, base + 2, base + 3);
        return;
    }
    const OutlinePath outer = RoundedRectPath(half, corner, true);
    const OutlinePath inner =
        RoundedRectPath(half - glm::vec2(thickness), corner - thickness, false);
    const uint32_t n = static_cast<uint32_t>(outer.size());
    for (uint32_t k = 0; k < n; ++k) {
        vertex(outer[k]);
        vertex(inner[k]);
    }
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t a = base + 2 * k, b = base + 2 * ((k + 1) % n);
        QuadIndices(plan, a, b, b + 1, a + 1);
    }
}
}  // namespace

void StreamGeometry::AppendShadow(const BlobShadow& shadow, const glm::vec4& shadowColor,
                                  FramePlan& plan) {
    if (shadow.Radius <= 0.0f || shadow.Opacity <= 0.0f) return;
    glm::vec4 color = shadowColor;
    color.w *= std::clamp(shadow.Opacity, 0.0f, 1.0f);
    const uint32_t packed = Color::Pack(color);
    const glm::vec3 c = shadow.Position + glm::vec3(0.0f, kShadowLift, 0.0f);
    const float r = shadow.Radius;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const uint32_t base = Base(plan);
    Vertex(plan, c + glm::vec3(-r, 0.0f, -r), up, packed, {0.0f, 0.0f});
    Vertex(plan, c + glm::vec3(-r, 0.0f, r), up, packed, {0.0f, 1.0f});
    Vertex(plan, c + glm::vec3(r, 0.0f, r), up, packed, {1.0f, 1.0f});
    Vertex(plan, c + glm::vec3(r, 0.0f, -r), up, packed, {1.0f, 0.0f});
    QuadIndices(plan, base, base + 1, base + 2, base + 3);
}

void StreamGeometry::AppendShape(const ShapeDraw& shape, FramePlan& plan) {
    const uint32_t color = Color::Pack(shape.Color);
    float thickness = std::max(shape.Thickness, 0.0f);
    if (thickness <= 0.0f && !shape.Filled) return;
    // A filled shape without a rim still needs a unit for its distances: a hair's.
    thickness = std::max(thickness, 1e-3f);
    switch (shape.Kind) {
        case ShapeKind::Ring: {
            if (shape.Radius <= 0.0f) return;
            AppendShapeGeometry(shape.Transform, glm::vec2(shape.Radius), shape.Radius,
                                std::min(thickness, shape.Radius), shape.Filled, color, plan);
            break;
        }
        case ShapeKind::RoundedRect: {
            const glm::vec2 half = shape.Size * 0.5f;
            if (half.x <= 0.0f || half.y <= 0.0f) return;
            const float corner = std::clamp(shape.Radius, 0.0f, std::min(half.x, half.y));
            AppendShapeGeometry(shape.Transform, half, corner,
                                std::min({thickness, half.x, half.y}), shape.Filled, color, plan);
            break;
        }
        case ShapeKind::Line: {
            glm::vec3 d = shape.To - shape.From;
            d.y = 0.0f;
            const float length = glm::length(d);
            if (length < 1e-6f || shape.Thickness <= 0.0f) return;
            // A bar along the line with soft sides and square ends: the outline
            // of a rectangle one thickness wide whose ends lie past the quad.
            const glm::vec3 along = d / length;
            glm::mat4 frame(1.0f);
            frame[0] = glm::vec4(along, 0.0f);
            frame[2] = glm::vec4(-along.z, 0.0f, along.x, 0.0f);
            frame[3] = glm::vec4((shape.From + shape.To) * 0.5f, 1.0f);
            const glm::vec3 params((length * 0.5f + thickness) / thickness, 0.5f, 0.0f);
            const uint32_t base = Base(plan);
            for (const glm::vec2& c : {glm::vec2(-0.5f, -0.5f), glm::vec2(-0.5f, 0.5f),
                                       glm::vec2(0.5f, 0.5f), glm::vec2(0.5f, -0.5f)}) {
                const glm::vec2 p(c.x * length, c.y * thickness);
                Vertex(plan,
                       glm::vec3(shape.Transform * frame * glm::vec4(p.x, kShapeLift, p.y, 1.0f)),
                       params, color, p / thickness);
            }
            QuadIndices(plan, base, base + 1, base + 2, base + 3);
            break;
        }
    }
}

void StreamGeometry::AppendRibbon(const LineDraw& line, const Camera& camera, FramePlan& plan) {
    std::vector<glm::vec3> points;
    points.reserve(line.Points.size());
    for (const glm::vec3& p : line.Points) {
        if (points.empty() || glm::length(p - points.back()) > 1e-5f) points.push_back(p);
    }
    if (points.size() < 2 || line.Width <= 0.0f) return;
    const uint32_t color = Color::Pack(line.Color);
    const float half = line.Width * 0.5f;
    const uint32_t base = Base(plan);
    glm::vec3 lastSide(1.0f, 0.0f, 0.0f);
    float distance = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        glm::vec3 tangent;
        if (i == 0) {
            tangent = glm::normalize(points[1] - p);
        } else if (i + 1 == points.size()) {
            tangent = glm::normalize(p - points[i - 1]);
        } else {
            glm::vec3 in = glm::normalize(p - points[i - 1]);
            glm::vec3 sum = in + glm::normalize(points[i + 1] - p);
            // A line that doubles back has no mean direction; keep the incoming one.
            tangent = glm::length(sum) > 1e-5f ? glm::normalize(sum) : in;
        }
        if (i > 0) distance += glm::length(p - points[i - 1]);
        const glm::vec3 view = camera.Projection == ProjectionMode::Perspective
                                   ? glm::normalize(p - camera.Position)
                                   : camera.Forward();
        glm::vec3 side = glm::cross(tangent, view);
        // A stretch running straight at the camera keeps the last good side.
        side = glm::length(side) > 1e-5f ? glm::normalize(side) : lastSide;
        lastSide = side;
        const float u = distance * line.UvPerMetre;
        Vertex(plan, p - side * half, -view, color, {u, 0.0f});
        Vertex(plan, p + side * half, -view, color, {u, 1.0f});
    }
    for (uint32_t k = 0; k + 1 < points.size(); ++k) {
        uint32_t a = base + 2 * k;
        QuadIndices(plan, a, a + 2, a + 3, a + 1);
    }
}

}  // namespace engine
