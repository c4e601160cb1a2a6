#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItems.h"

#include <span>
#include <string_view>

namespace engine {

// Everything one frame draws, filled by the scene each frame and handed to an
// IRenderDevice. Order of drawing: opaque meshes (near to far), ground shadows
// and shapes, blended meshes, lines and particles (far to near), then the screen
// overlay, where an item covers every earlier item it overlaps. Clear() empties
// the lists and keeps the settings.
class RenderFrame {
public:
    glm::vec4 ClearColor = Color::Hex(0xF3D9B1);
    Camera ViewCamera;
    // The way the light travels (normalised when drawn): from high up, from the
    // left and from behind a camera that looks along -z, so the faces it sees are lit.
    glm::vec3 LightDirection{0.35f, -1.0f, -0.55f};
    // Warm key light and a cooler ambient; together about 1 on faces turned up.
    glm::vec4 LightColor = Color::Hex(0xA89A86);
    glm::vec4 AmbientColor = Color::Hex(0x6E7389);
    // Colour of blob shadows; its alpha is the darkness of a full-opacity shadow.
    glm::vec4 ShadowColor = Color::Hex(0x3A2A2A, 0.45f);
    // Where the frame is drawn: nullptr for the window (at the camera's
    // viewport size), else the whole target. The camera's viewport still sets
    // the projection's aspect and the overlay's pixel space, stretched to fit.
    const RenderTarget* Target = nullptr;
    // false: draw over what the target (or window) holds instead of clearing it.
    bool ClearBeforeDrawing = true;
    // Values custom shaders read when their material lacks them; may be nullptr.
    const ShaderGlobals* Globals = nullptr;

    std::vector<DrawItem> Items;
    std::vector<InstancedDraw> Instanced;
    std::vector<LineDraw> Lines;
    std::vector<ShapeDraw> Shapes;
    std::vector<BlobShadow> Shadows;
    std::vector<ParticleDraw> Particles;
    std::vector<OverlayItem> Overlay;

    void Clear();

    // The helpers append one entry and return it for further settings; the
    // reference lasts until the next entry is added to the same list.

    void Draw(const Mesh& mesh, const Material* material, const glm::mat4& model, int32_t layer = 0,
              const glm::vec4& tint = Color::White);
    InstancedDraw& DrawInstanced(const Mesh& mesh, const Material* material,
                                 std::span<const glm::mat4> matrices,
                                 std::span<const glm::vec4> colors = {}, int32_t layer = 0);
    LineDraw& DrawLine(std::span<const glm::vec3> points, float width, const glm::vec4& color,
                       const Material* material = nullptr, int32_t layer = 0);

    // Ground shapes on the plane y = center.y.
    ShapeDraw& DrawRing(const glm::vec3& center, float radius, float thickness,
                        const glm::vec4& color, int32_t layer = 0);
    ShapeDraw& DrawRoundedRect(const glm::vec3& center, const glm::vec2& size, float cornerRadius,
                               float thickness, const glm::vec4& color, float yawRadians = 0.0f,
                               int32_t layer = 0);
    ShapeDraw& DrawGroundLine(const glm::vec3& from, const glm::vec3& to, float thickness,
                              const glm::vec4& color, int32_t layer = 0);
    void DrawShadow(const glm::vec3& groundPoint, float radius, float opacity = 1.0f,
                    int32_t layer = 0);

    OverlayQuad& DrawQuad(const glm::vec2& position, const glm::vec2& size, const glm::vec4& color,
                          const Texture* texture = nullptr);
    OverlayText& DrawText(std::string_view text, const glm::vec2& position, float size,
                          const glm::vec4& color, TextAlign align = TextAlign::Left);
};

}  // namespace engine
