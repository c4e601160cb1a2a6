#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/Material.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Font;

// Per-copy data of every 3D draw: all mesh draws are instanced, a single item
// being one instance.
struct InstanceData {
    glm::mat4 Model{1.0f};
    glm::vec4 Color{1.0f};
};

// Vertex of geometry made each frame (ribbons, ground shapes, shadows); the
// same layout as an uploaded mesh vertex.
struct StreamVertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    uint32_t Color = 0xFFFFFFFFu;  // Color::Pack
    glm::vec2 Uv{0.0f};
};

// Vertex of the screen overlay. Local is the point's offset from the quad's
// centre before rotation; with HalfSize and Radius the shader rounds corners.
// Outline and Smoothing are for text, in the atlas's distance units.
struct OverlayVertex {
    glm::vec2 Position{0.0f};
    glm::vec2 Uv{0.0f};
    glm::vec2 Local{0.0f};
    glm::vec2 HalfSize{0.0f};
    float Radius = 0.0f;
    float Outline = 0.0f;
    float Smoothing = 0.0f;
    uint32_t Color = 0xFFFFFFFFu;
    uint32_t OutlineColor = 0xFF000000u;
};

enum class DrawPass : int32_t { Opaque = 0, Ground = 1, Transparent = 2, Overlay = 3 };
enum class DrawSource : int32_t { Mesh = 0, Stream = 1, Overlay = 2 };

// One draw call, ready for a device: what to bind and which ranges to draw.
struct PlannedDraw {
    DrawPass Pass = DrawPass::Opaque;
    DrawSource Source = DrawSource::Mesh;
    ShaderKind Shader = ShaderKind::Lit;
    BlendMode Blend = BlendMode::Opaque;
    bool DepthTest = true;
    bool DepthWrite = true;
    bool CullBackFaces = true;
    const engine::Mesh* Mesh = nullptr;          // Source Mesh
    const engine::Texture* Texture = nullptr;    // nullptr: none (white)
    const engine::Font* Font = nullptr;          // overlay text: its atlas
    const engine::Material* Material = nullptr;  // set only for materials with a custom shader
    glm::vec4 Color{1.0f};                       // the material's colour
    uint32_t FirstInstance = 0;
    uint32_t InstanceCount = 1;
    uint32_t FirstIndex = 0;  // Stream and Overlay: range of the frame's index lists
    uint32_t IndexCount = 0;  // Mesh: its whole index list
};

// A RenderFrame turned into draw calls and the data they read. Made on the CPU
// by FramePlanner, so the null and GL devices draw (and count) the same calls.
struct FramePlan {
    std::vector<PlannedDraw> Draws;
    std::vector<InstanceData> Instances;
    std::vector<StreamVertex> StreamVertices;
    std::vector<uint32_t> StreamIndices;
    std::vector<OverlayVertex> OverlayVertices;
    std::vector<uint32_t> OverlayIndices;
    uint32_t Culled = 0;   // items and copies outside the view or the camera's layers
    uint32_t Skipped = 0;  // items that could not be drawn (no mesh, broken mesh)

    void Clear();
    uint64_t Triangles() const;
};

}  // namespace engine
