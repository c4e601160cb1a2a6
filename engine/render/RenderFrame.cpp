/*
 * Fills the frame's lists, one for each sort of draw, to be read when the frame is rendered.
 * Meshes, materials and textures are kept as bare pointers and must live until then, while
 * matrices, colours, points and text are copied, so callers may pass temporaries. Quads and texts
 * go into one shared list, so the order of those calls together decides what covers what.
 */
#include "engine/render/RenderFrame.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void RenderFrame::Clear() {
    // Clearing a vector keeps its capacity, so refilling the frame can reuse the lists' memory,
    // though arrays owned by the entries are freed.
    Items.clear();
    Instanced.clear();
    Lines.clear();
    Shapes.clear();
    Shadows.clear();
    Particles.clear();
    Overlay.clear();
}

void RenderFrame::Draw(const Mesh& mesh, const Material* material, const glm::mat4& model,
                       int32_t layer, const glm::vec4& tint) {
    Items.push_back({&mesh, material, model, layer, tint});
}

InstancedDraw& RenderFrame::DrawInstanced(const Mesh& mesh, const Material* material,
                                          std::span<const glm::mat4> matrices,
                                          std::span<const glm::vec4> colors, int32_t layer) {
    InstancedDraw& draw = Instanced.emplace_back();
    draw.Mesh = &mesh;
    draw.Material = material;
    draw.Matrices.assign(matrices.begin(), matrices.end());
    // The colours may be empty; their count is not compared with that of the matrices here.
    draw.Colors.assign(colors.begin(), colors.end());
    draw.Layer = layer;
    return draw;
}

LineDraw& RenderFrame::DrawLine(std::span<const glm::vec3> points, float width,
                                const glm::vec4& color, const Material* material, int32_t layer) {
    LineDraw& line = Lines.emplace_back();
    line.Points.assign(points.begin(), points.end());
    line.Width = width;
    line.Color = color;
    line.Material = material;
    line.Layer = layer;
    return line;
}

ShapeDraw& RenderFrame::DrawRing(const glm::vec3& center, float radius, float thickness,
                                 const glm::vec4& color, int32_t layer) {
    ShapeDraw& shape = Shapes.emplace_back();
    shape.Kind = ShapeKind::Ring;
    shape.Transform = glm::translate(glm::mat4(1.0f), center);
    shape.Radius = radius;
    shape.Thickness = thickness;
    shape.Color = color;
    shape.Layer = layer;
    return shape;
}

ShapeDraw& RenderFrame::DrawRoundedRect(const glm::vec3& center, const glm::vec2& size,
                                        float cornerRadius, float thickness, const glm::vec4& color,
                                        float yawRadians, int32_t layer) {
    ShapeDraw& shape = Shapes.emplace_back();
    // Translating first and rotating second turns the rectangle about its own centre. At centre
    // (5, 0, 0) with a quarter turn it stays there; the other order would swing it round the world
    // origin to (0, 0, -5).
    shape.Kind = ShapeKind::RoundedRect;
    shape.Transform = glm::rotate(glm::translate(glm::mat4(1.0f), center), yawRadians,
                                  glm::vec3(0.0f, 1.0f, 0.0f));
    shape.Radius = cornerRadius;
    shape.Size = size;
    shape.Thickness = thickness;
    shape.Color = color;
    shape.Layer = layer;
    return shape;
}

ShapeDraw& RenderFrame::DrawGroundLine(const glm::vec3& from, const glm::vec3& to, float thickness,
                                       const glm::vec4& color, int32_t layer) {
    ShapeDraw& shape = Shapes.emplace_back();
    // A line is placed by From and To; unlike the other shapes, it leaves Transform at its
    // default.
    shape.Kind = ShapeKind::Line;
    shape.From = from;
    shape.To = to;
    shape.Thickness = thickness;
    shape.Color = color;
    shape.Layer = layer;
    return shape;
}

void RenderFrame::DrawShadow(const glm::vec3& groundPoint, float radius, float opacity,
                             int32_t layer) {
    Shadows.push_back({groundPoint, radius, opacity, layer});
}

OverlayQuad& RenderFrame::DrawQuad(const glm::vec2& position, const glm::vec2& size,
                                   const glm::vec4& color, const Texture* texture) {
    OverlayQuad quad;
    quad.Position = position;
    quad.Size = size;
    quad.Color = color;
    quad.Texture = texture;
    // emplace_back() returns the stored variant, so the caller gets a reference into the list, not
    // to the local quad. A later DrawQuad() or DrawText() may move the entry.
    return std::get<OverlayQuad>(Overlay.emplace_back(quad));
}

OverlayText& RenderFrame::DrawText(std::string_view text, const glm::vec2& position, float size,
                                   const glm::vec4& color, TextAlign align) {
    OverlayText label;
    label.Text = std::string(text);
    label.Position = position;
    label.Size = size;
    label.Color = color;
    label.Align = align;
    // Moved so that the string copied above is not copied a second time.
    return std::get<OverlayText>(Overlay.emplace_back(std::move(label)));
}

}  // namespace engine
