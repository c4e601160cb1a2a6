#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The kinds of thing a RenderFrame lists. Meshes, materials, textures and fonts
// are referred to, not owned: they must outlive the Render call the frame is
// handed to (a device keeps only its GPU copies, keyed by id). Layers are 0..31
// and are tested against the camera's culling mask.

// One mesh drawn once. Items sharing a mesh and a material are drawn together.
struct DrawItem {
    const engine::Mesh* Mesh = nullptr;
    const engine::Material* Material = nullptr;  // nullptr: plain white lit
    glm::mat4 Model{1.0f};
    int32_t Layer = 0;
    glm::vec4 Tint = engine::Color::White;
};

// Many copies of one mesh in one draw call. Colors, when given, must have one
// entry per matrix (otherwise they are ignored).
struct InstancedDraw {
    const engine::Mesh* Mesh = nullptr;
    const engine::Material* Material = nullptr;
    std::vector<glm::mat4> Matrices;
    std::vector<glm::vec4> Colors;
    int32_t Layer = 0;
};

// A polyline drawn as a ribbon that turns to face the camera (trails, paths).
// The material's texture runs along the line, UvPerMetre repeats per metre.
struct LineDraw {
    std::vector<glm::vec3> Points;
    float Width = 0.1f;
    glm::vec4 Color = engine::Color::White;
    const engine::Material* Material = nullptr;  // nullptr: a soft-edged plain line
    float UvPerMetre = 1.0f;
    int32_t Layer = 0;
};

enum class ShapeKind : int32_t { Ring = 0, RoundedRect = 1, Line = 2 };

// A flat shape in the XZ plane of Transform, lifted a little off it so it reads
// on the ground it lies on (zone borders). Outlines are drawn inside the
// shape's size; Filled fills it instead.
struct ShapeDraw {
    ShapeKind Kind = ShapeKind::Ring;
    glm::mat4 Transform{1.0f};
    float Radius = 1.0f;   // Ring: outer radius. RoundedRect: corner radius.
    glm::vec2 Size{1.0f};  // RoundedRect: width (x) and depth (z).
    glm::vec3 From{0.0f};  // Line: end points in the shape's space.
    glm::vec3 To{0.0f};
    float Thickness = 0.1f;
    bool Filled = false;
    glm::vec4 Color = engine::Color::White;
    int32_t Layer = 0;
};

// A soft dark disc on the ground under a unit.
struct BlobShadow {
    glm::vec3 Position{0.0f};  // the ground point under the unit
    float Radius = 0.5f;
    float Opacity = 1.0f;  // times the frame's shadow colour alpha
    int32_t Layer = 0;
};

struct Particle {
    glm::vec3 Position{0.0f};
    float Size = 1.0f;  // world units: the quad's side, or the mesh's scale
    glm::vec4 Color = engine::Color::White;
    float Angle = 0.0f;                          // billboards: turn on screen, radians clockwise
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};  // mesh particles
};

// One emitter's live particles in one draw call: camera-facing quads when Mesh
// is nullptr, else copies of the mesh.
struct ParticleDraw {
    const engine::Mesh* Mesh = nullptr;
    const engine::Material* Material = nullptr;  // nullptr: soft white discs, alpha-blended
    std::vector<Particle> Particles;
    int32_t Layer = 0;
};

// How an overlay quad is partly shown. Horizontal grows from the left, Vertical
// from the bottom, Radial clockwise from twelve o'clock; FillFromEnd reverses.
enum class FillMethod : int32_t { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

// A screen rectangle in pixels, (0, 0) at the top-left. The texture region is
// (u0, v0, u1, v1) with v0 at the top; filling cuts the picture, never squeezes it.
struct OverlayQuad {
    glm::vec2 Position{0.0f};  // top-left corner
    glm::vec2 Size{0.0f};
    glm::vec4 Color = engine::Color::White;
    const engine::Texture* Texture = nullptr;  // nullptr: flat colour
    glm::vec4 UvRect{0.0f, 0.0f, 1.0f, 1.0f};
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.0f;
    bool FillFromEnd = false;
    float CornerRadius = 0.0f;  // pixels
    float Rotation = 0.0f;      // radians about the centre, clockwise on screen
    int32_t Layer = 5;
};

struct OverlayText {
    std::string Text;
    glm::vec2 Position{0.0f};  // top of the first line; x as Align says
    float Size = 24.0f;
    glm::vec4 Color = engine::Color::White;
    TextAlign Align = TextAlign::Left;
    const engine::Font* Font = nullptr;  // nullptr: Font::Default()
    glm::vec4 OutlineColor = engine::Color::Black;
    float OutlineWidth = 0.0f;  // pixels
    int32_t Layer = 5;
};

using OverlayItem = std::variant<OverlayQuad, OverlayText>;

}  // namespace engine
