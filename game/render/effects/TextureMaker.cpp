/*
 * Draws textured quads into a render target and turns the outcome into a standalone texture. The
 * calls chain in a fixed order: Setup takes a canvas from the pool and builds the quad,
 * SetMaterial supplies the shader, Begin opens the drawing, the draw calls each render at once,
 * and End reads the pixels back. _drawing guards the chain: while it is false the draw calls and
 * End do nothing, so a chain whose Begin failed runs through without drawing.
 */
#include "game/render/effects/TextureMaker.h"

#include "engine/core/Log.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTargetPool.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace game {

constinit const int32_t TextureMaker::MainTexID = engine::Material::PropertyId("_MainTex");
constinit const int32_t TextureMaker::MainTexSTID = engine::Material::PropertyId("_MainTex_ST");

namespace {
const char* const kNotInitialized = "RenderTExture is not Initialized, call \"Setup\" first";
const char* const kNoMaterial = "Draw Material is null, call \"SetMaterial\" first";
}  // namespace

// Either pointer may be null; Setup then takes it from the running renderer.
TextureMaker::TextureMaker(engine::IRenderDevice* device, engine::RenderTargetPool* pool)
    : _device(device), _pool(pool) {}

TextureMaker::~TextureMaker() {
    if (_canvas && _pool) _pool->Release(_canvas);
}

// Keeps the message for the caller as well as logging it. The next successful Begin clears it.
bool TextureMaker::Fail(const std::string& message) {
    _error = message;
    engine::Log::Error("TextureMaker: ", message);
    return false;
}

TextureMaker& TextureMaker::Setup(int textureWidth, int textureHeight, const glm::vec4& background,
                                  int quadWidth, int quadHeight) {
    _drawingCamera = engine::Ref<engine::CameraComponent>::From(engine::CameraComponent::main());
    if (engine::RenderSystem* renderer = engine::RenderSystem::Current()) {
        if (!_device) _device = &renderer->device();
        if (!_pool) _pool = &renderer->targets();
        _globals = &renderer->globals();
    }
    ResultWidth = std::max(textureWidth, 1);
    ResultHeight = std::max(textureHeight, 1);
    // A canvas from an earlier Setup goes back first, since the new one may need another size.
    if (_canvas && _pool) _pool->Release(_canvas);
    // The mesh is built once, so the cell counts of the first Setup stay in force for this maker.
    if (!_quadMesh) BuildQuad(quadWidth, quadHeight);
    if (_device && _pool) {
        _canvas = _pool->Get(ResultWidth, ResultHeight);
    } else {
        engine::Log::Warning("TextureMaker: no renderer, nothing will be drawn");
    }
    _bgColor = background;
    return *this;
}

// Each cell has corners of its own; its centre and half-size ride in the
// second and third uv sets for shaders that work per cell.
void TextureMaker::BuildQuad(int cellsX, int cellsY) {
    // The lower bound also prevents a division by zero below.
    cellsX = std::clamp(cellsX, 1, MaxQuadCells);
    cellsY = std::clamp(cellsY, 1, MaxQuadCells);
    _quadMesh = std::make_unique<engine::Mesh>();
    engine::Mesh& m = *_quadMesh;
    // The cells together fill the unit square. With 2 x 1 cells each is 0.5 wide and 1 high, and
    // the first has its centre at (0.25, 0.5) and half-size (0.25, 0.5).
    const glm::vec2 cell(1.0f / static_cast<float>(cellsX), 1.0f / static_cast<float>(cellsY));
    for (int y = 0; y < cellsY; ++y) {
        for (int x = 0; x < cellsX; ++x) {
            const glm::vec2 min = glm::vec2(static_cast<float>(x), static_cast<float>(y)) * cell;
            const glm::vec2 corners[] = {
                min, {min.x + cell.x, min.y}, min + cell, {min.x, min.y + cell.y}};
            const glm::vec2 center = min + cell * 0.5f;
            const uint32_t first = static_cast<uint32_t>(m.Positions.size());
            for (const glm::vec2& c : corners) {
                m.Positions.push_back({c, 0.0f});
                m.Normals.push_back({0.0f, 0.0f, 1.0f});
                // Texture rows run top down; the drawing space runs up.
                m.Uvs.push_back({c.x, 1.0f - c.y});
                m.Uvs2.push_back({center.x, 1.0f - center.y});
                m.Uvs3.push_back(cell * 0.5f);
            }
            // Two triangles per cell, counter-clockwise as seen from the camera. The second cell
            // starts at vertex 4 and gets 4, 5, 6, 4, 6, 7.
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.Indices.push_back(first + i);
        }
    }
    m.MarkChanged();
}

TextureMaker& TextureMaker::SetMaterial(std::shared_ptr<engine::Material> material) {
    _drawMaterial = std::move(material);
    return *this;
}

TextureMaker& TextureMaker::SetCamera(engine::CameraComponent* camera) {
    _drawingCamera = engine::Ref<engine::CameraComponent>::From(camera);
    return *this;
}

// A given target is drawn into directly; null selects the pooled canvas. Without clear, the quads
// go over whatever the target already holds.
TextureMaker& TextureMaker::Begin(engine::RenderTarget* target, bool clear) {
    if (!_quadMesh || (!_canvas && !target) || !_device) {
        Fail(kNotInitialized);
        return *this;
    }
    if (!_drawMaterial) {
        Fail(kNoMaterial);
        return *this;
    }
    _error.clear();
    _active = target ? target : _canvas.get();
    _drawing = true;

    _frame.Clear();
    _frame.Target = _active;
    _frame.Globals = _globals;
    _frame.ClearColor = _bgColor;
    engine::Camera& camera = _frame.ViewCamera;
    // A half-height of 0.5 around (0.5, 0.5) shows y from 0 to 1. The camera stands 1 in front of
    // the quad's plane, within the clip range.
    camera.Projection = engine::ProjectionMode::Orthographic;
    camera.OrthographicSize = 0.5f;
    camera.NearClip = 0.01f;
    camera.FarClip = 10.0f;
    camera.Viewport = {_active->Width(), _active->Height()};
    camera.Position = {0.5f, 0.5f, 1.0f};
    camera.LookAt({0.5f, 0.5f, 0.0f});
    if (clear) {
        _frame.ClearBeforeDrawing = true;
        // Renders an empty frame, so the background is there even if no quad follows.
        _device->Render(_frame);
    }
    return *this;
}

void TextureMaker::DrawQuad(const engine::Material& material, glm::vec2 position, glm::vec2 scale,
                            const glm::vec4& tint) {
    // The camera sees the unit square's height; its width is squeezed to fit.
    const float aspect = _frame.ViewCamera.Aspect();
    // For a 512 x 256 target the aspect is 2 and the camera sees x from -0.5 to 1.5. Moving by
    // -0.5 and scaling by 2 stretches 0..1 over exactly that width, so positions and scales are
    // fractions of the target with the origin at the bottom left.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {0.5f - 0.5f * aspect, 0.0f, 0.0f});
    model = glm::scale(model, {aspect, 1.0f, 1.0f});
    model = glm::translate(model, {position, 0.0f});
    model = glm::scale(model, {scale, 1.0f});
    _frame.Clear();
    // Each quad is a render of its own; clearing here would wipe the quads drawn before it.
    _frame.ClearBeforeDrawing = false;
    _frame.Draw(*_quadMesh, &material, model, 0, tint);
    _device->Render(_frame);
}

// Covers the whole target with the material as it stands, without setting a texture.
TextureMaker& TextureMaker::UsePostFX() {
    if (_drawing) DrawQuad(*_drawMaterial, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec4(1.0f));
    return *this;
}

TextureMaker& TextureMaker::DrawTexture(std::shared_ptr<const engine::Texture> texture,
                                        glm::vec2 position, glm::vec2 scale,
                                        const glm::vec4& tint) {
    if (!_drawing) return *this;
    _drawMaterial->SetTexture(MainTexID, std::move(texture));
    DrawQuad(*_drawMaterial, position, scale, tint);
    return *this;
}

// Converts pixels to fractions of the target: a width of 64 on a 256-pixel target becomes 0.25.
TextureMaker& TextureMaker::DrawTextureInPixels(std::shared_ptr<const engine::Texture> texture,
                                                glm::vec2 position, glm::vec2 size,
                                                const glm::vec4& tint) {
    if (!_drawing) return *this;
    const glm::vec2 pixels(static_cast<float>(_active->Width()),
                           static_cast<float>(_active->Height()));
    return DrawTexture(std::move(texture), position / pixels, size / pixels, tint);
}

TextureMaker& TextureMaker::DrawSprite(std::shared_ptr<const engine::Texture> texture,
                                       const glm::vec4& uvRect, glm::vec2 position, glm::vec2 scale,
                                       const glm::vec4& tint) {
    if (!_drawing) return *this;
    // Packs the rectangle as size, then offset: (0.25, 0.5, 0.75, 1) becomes (0.5, 0.5, 0.25,
    // 0.5). It stays on the material until End resets it.
    _drawMaterial->SetVector(MainTexSTID,
                             {uvRect.z - uvRect.x, uvRect.w - uvRect.y, uvRect.x, uvRect.y});
    return DrawTexture(std::move(texture), position, scale, tint);
}

TextureMaker& TextureMaker::End() {
    if (!_drawing) return *this;
    _drawing = false;
    // The pixels must be copied before the canvas goes back to the pool, which may hand it out
    // again. The result thus no longer depends on the canvas.
    engine::Image pixels = _device->ReadPixels(*_active);
    const std::string name =
        "texture_" + std::to_string(_active->Width()) + "x" + std::to_string(_active->Height());
    _result = std::make_shared<engine::Texture>(std::move(pixels));
    _result->Name = name;
    _result->Wrap = engine::TextureWrap::Clamp;
    _active = nullptr;
    // The material belongs to the caller too, so it must not keep the last drawn texture or a
    // sprite's rectangle.
    _drawMaterial->SetTexture(MainTexID, nullptr);
    _drawMaterial->SetVector(MainTexSTID, {1.0f, 1.0f, 0.0f, 0.0f});
    if (_canvas && _pool) _pool->Release(_canvas);
    return *this;
}

// Stops drawing without the readback: the picture stays in the target, and the previous result and
// the material's settings are left as they are.
TextureMaker& TextureMaker::SoftEnd() {
    _drawing = false;
    return *this;
}

}  // namespace game
