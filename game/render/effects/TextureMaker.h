#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class RenderTargetPool;
}  // namespace engine

namespace game {

// Draws materials into an off-screen target and turns the picture into a
// texture: Setup, SetMaterial, Begin, UsePostFX (or DrawTexture...), End.
// Every call returns the maker, so calls chain. Drawing happens at once,
// through the device, into the maker's own frame: the main camera is never
// redirected. The drawing space is the unit square, (0, 0) at the bottom-left
// of the target and (1, 1) at the top-right.
//
// A call out of order (Begin before Setup or SetMaterial) logs its error,
// keeps it in Error() and turns the rest of the chain, up to End, into no-ops.
class TextureMaker {
public:
    static const int32_t MainTexID;
    static const int32_t MainTexSTID;
    static constexpr int MaxQuadCells = 256;

    // Draws with `device` into targets of `pool`; nullptr takes those of the
    // running RenderSystem at Setup (none in headless runs: nothing is drawn).
    explicit TextureMaker(engine::IRenderDevice* device = nullptr,
                          engine::RenderTargetPool* pool = nullptr);
    ~TextureMaker();
    TextureMaker(const TextureMaker&) = delete;
    TextureMaker& operator=(const TextureMaker&) = delete;

    // Sizes in pixels (at least 1), the clear colour, and the drawing quad's
    // grid of quadWidth x quadHeight cells (built on the first Setup only).
    TextureMaker& Setup(int textureWidth, int textureHeight, const glm::vec4& background,
                        int quadWidth = 1, int quadHeight = 1);
    TextureMaker& SetMaterial(std::shared_ptr<engine::Material> material);
    // Starts drawing into `target`, or into the set-up target when nullptr.
    TextureMaker& Begin(engine::RenderTarget* target = nullptr, bool clear = true);
    // Draws the material over the whole target.
    TextureMaker& UsePostFX();
    // Draws a texture through the material (it becomes its "_MainTex"), its
    // bottom-left corner at `position` and `scale` in size, both fractions of
    // the target (or pixels, for the InPixels form), tinted.
    TextureMaker& DrawTexture(std::shared_ptr<const engine::Texture> texture, glm::vec2 position,
                              glm::vec2 scale, const glm::vec4& tint = glm::vec4(1.0f));
    TextureMaker& DrawTextureInPixels(std::shared_ptr<const engine::Texture> texture,
                                      glm::vec2 position, glm::vec2 size,
                                      const glm::vec4& tint = glm::vec4(1.0f));
    // A part of a texture, (u0, v0, u1, v1), handed to the shader as
    // "_MainTex_ST"; the built-in shaders ignore it and show the whole texture.
    TextureMaker& DrawSprite(std::shared_ptr<const engine::Texture> texture,
                             const glm::vec4& uvRect, glm::vec2 position, glm::vec2 scale,
                             const glm::vec4& tint = glm::vec4(1.0f));
    // Reads the target back into Result(), resets the material's texture and
    // gives the set-up target back to the pool (Setup again to draw more).
    TextureMaker& End();
    // Stops drawing without reading back; RT_Result() keeps the picture.
    TextureMaker& SoftEnd();
    TextureMaker& SetCamera(engine::CameraComponent* camera);

    // The last texture End made ("texture_{w}x{h}", clamped), or nullptr.
    const std::shared_ptr<engine::Texture>& Result() const { return _result; }
    // The target drawn into (the set-up one unless Begin named another).
    engine::RenderTarget* RT_Result() const { return _active ? _active : _canvas.get(); }
    const engine::Mesh* QuadMesh() const { return _quadMesh.get(); }
    const std::string& Error() const { return _error; }
    bool IsDrawing() const { return _drawing; }

    int ResultWidth = 0;
    int ResultHeight = 0;

private:
    bool Fail(const std::string& message);
    void BuildQuad(int cellsX, int cellsY);
    // One draw of the quad, at once, over what the target holds.
    void DrawQuad(const engine::Material& material, glm::vec2 position, glm::vec2 scale,
                  const glm::vec4& tint);

    engine::IRenderDevice* _device;
    engine::RenderTargetPool* _pool;
    const engine::ShaderGlobals* _globals = nullptr;
    std::shared_ptr<engine::RenderTarget> _canvas;
    engine::RenderTarget* _active = nullptr;
    std::shared_ptr<engine::Texture> _result;
    std::shared_ptr<engine::Material> _drawMaterial;
    glm::vec4 _bgColor{0.0f};
    std::unique_ptr<engine::Mesh> _quadMesh;
    engine::Ref<engine::CameraComponent> _drawingCamera;
    engine::RenderFrame _frame;
    bool _drawing = false;
    std::string _error;
};

}  // namespace game
