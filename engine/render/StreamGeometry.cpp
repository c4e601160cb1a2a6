#include "engine/render/StreamGeometry.h"

#include "engine/render/Color.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Heights off the ground plane: shapes over shadows over the ground itself.
constexpr float kShadowLift = 0.01f;
constexpr float kShapeLift = 0.02f;
constexpr int kCornerSegments = 8;

uint32_t Base(const FramePlan& plan) { return static_cast<uint32_t>(plan.StreamVertices.size()); }

void Vertex(FramePlan& plan, const glm::vec3& p, const glm::vec3& n, uint32_t color, const glm::vec2& uv) {
    plan.StreamVertices.push_back({p, n, color, uv});
}

void QuadIndices(FramePlan& plan, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    plan.StreamIndices.insert(plan.StreamIndices.end(), {a, b, c, a, c, d});
}

// Outline points of a rounded rectangle in the XZ plane, one arc per corner.
std::vector<glm::vec2> RoundedRectPath(glm::vec2 half, float radius) {
    half = glm::max(half, glm::vec2(0.0f));
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const glm::vec2 centers[] = {{half.x - radius, half.y - radius}, {-(half.x - radius), half.y - radius},
                                 {-(half.x - radius), -(half.y - radius)}, {half.x - radius, -(half.y - radius)}};
    std::vector<glm::vec2> path;
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k <= kCornerSegments; ++k) {
            float a = glm::half_pi<float>() * (static_cast<float>(c) + static_cast<float>(k) / kCornerSegments);
            path.push_back(centers[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return path;
}

std::vector<glm::vec2> CirclePath(float radius) {
    const int n = std::clamp(static_cast<int>(radius * 16.0f), 24, 96);
    std::vector<glm::vec2> path;
    for (int k = 0; k < n; ++k) {
        float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(n);
        path.push_back(radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return path;
}

// A closed band between two paths of equal length, outer edge at v = 0; with
// `fill`, the inner path is also fanned out from the centre as a solid inside.
void AppendBand(const std::vector<glm::vec2>& outer, const std::vector<glm::vec2>& inner, float innerV, bool fill,
                const glm::mat4& transform, uint32_t color, FramePlan& plan) {
    const glm::vec3 up = glm::normalize(glm::vec3(transform * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)));
    auto world = [&](const glm::vec2& p) { return glm::vec3(transform * glm::vec4(p.x, kShapeLift, p.y, 1.0f)); };
    const uint32_t base = Base(plan);
    const uint32_t n = static_cast<uint32_t>(outer.size());
    for (uint32_t k = 0; k < n; ++k) {
        Vertex(plan, world(outer[k]), up, color, {static_cast<float>(k), 0.0f});
        Vertex(plan, world(inner[k]), up, color, {static_cast<float>(k), innerV});
    }
    for (uint32_t k = 0; k < n; ++k) {
        uint32_t a = base + 2 * k, b = base + 2 * ((k + 1) % n);
        QuadIndices(plan, a, b, b + 1, a + 1);
    }
    if (!fill) return;
    const uint32_t center = Base(plan);
    Vertex(plan, world({0.0f, 0.0f}), up, color, {0.0f, 0.5f});
    for (uint32_t k = 0; k < n; ++k) {
        plan.StreamIndices.insert(plan.StreamIndices.end(), {center, base + 2 * k + 1, base + 2 * ((k + 1) % n) + 1});
    }
}
}  // namespace

void StreamGeometry::AppendShadow(const BlobShadow& shadow, const glm::vec4& shadowColor, FramePlan& plan) {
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
    const float thickness = std::max(shape.Thickness, 0.0f);
    if (thickness <= 0.0f && !shape.Filled) return;
    switch (shape.Kind) {
        case ShapeKind::Ring: {
            if (shape.Radius <= 0.0f) return;
            const float inner = std::max(shape.Radius - thickness, 0.0f);
            // Filled shapes use the thickness as their soft rim, solid inside it.
            AppendBand(CirclePath(shape.Radius), CirclePath(inner), shape.Filled ? 0.5f : 1.0f, shape.Filled,
                       shape.Transform, color, plan);
            break;
        }
        case ShapeKind::RoundedRect: {
            const glm::vec2 half = shape.Size * 0.5f;
            if (half.x <= 0.0f || half.y <= 0.0f) return;
            const float t = std::min({thickness, half.x, half.y});
            AppendBand(RoundedRectPath(half, shape.Radius), RoundedRectPath(half - glm::vec2(t), std::max(shape.Radius - t, 0.0f)),
                       shape.Filled ? 0.5f : 1.0f, shape.Filled, shape.Transform, color, plan);
            break;
        }
        case ShapeKind::Line: {
            glm::vec3 d = shape.To - shape.From;
            d.y = 0.0f;
            if (glm::length(d) < 1e-6f || thickness <= 0.0f) return;
            d = glm::normalize(d);
            const glm::vec3 side = glm::vec3(-d.z, 0.0f, d.x) * (thickness * 0.5f);
            const glm::vec3 lift(0.0f, kShapeLift, 0.0f);
            auto world = [&](const glm::vec3& p) { return glm::vec3(shape.Transform * glm::vec4(p + lift, 1.0f)); };
            const glm::vec3 up = glm::normalize(glm::vec3(shape.Transform * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)));
            const uint32_t base = Base(plan);
            Vertex(plan, world(shape.From - side), up, color, {0.0f, 0.0f});
            Vertex(plan, world(shape.From + side), up, color, {0.0f, 1.0f});
            Vertex(plan, world(shape.To + side), up, color, {1.0f, 1.0f});
            Vertex(plan, world(shape.To - side), up, color, {1.0f, 0.0f});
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
        const glm::vec3 view = camera.Projection == ProjectionMode::Perspective ? glm::normalize(p - camera.Position) : camera.Forward();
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
