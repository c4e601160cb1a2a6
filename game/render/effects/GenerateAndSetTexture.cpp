/*
 * Paints a generator material into a texture of fixed size and gives it to a mesh renderer, all
 * within Start. The work runs through TextureMaker in one chain, using the colour ids of
 * BackgroundTextureGeneratorComponent, so one generator material can serve both components.
 */
#include "game/render/effects/GenerateAndSetTexture.h"

#include "game/render/effects/BackgroundTextureGeneratorComponent.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/MaterialJson.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace game {

void GenerateAndSetTexture::Start() {
    engine::MeshRenderer* renderer = mesh.Get();
    if (!renderer) renderer = object().GetComponent<engine::MeshRenderer>();
    // Headless runs have no renderer and show nothing: there is nothing to paint.
    if (!backgroundGeneratorMaterial || !renderer || !engine::RenderSystem::Current()) return;
    if (!generator) generator = std::make_unique<TextureMaker>();
    // Set just before drawing, because the generator material may be shared and carry another
    // component's colours.
    backgroundGeneratorMaterial->SetColor(BackgroundTextureGeneratorComponent::ColorCenterID,
                                          centerColor);
    backgroundGeneratorMaterial->SetColor(BackgroundTextureGeneratorComponent::ColorBordersID,
                                          borderColor);
    // Setup and SetMaterial must come before Begin, which refuses to start without a quad, a
    // target or a material. Sizes below 1 are raised to 1 by Setup.
    generator->Setup(texSize_X, texSize_Y, engine::Color::Clear, 1, 1)
        .SetMaterial(backgroundGeneratorMaterial)
        .Begin(nullptr, true)
        .UsePostFX()
        .End();

    // With a new maker this is null if Begin failed, and the renderer then keeps its material as
    // it was.
    if (const std::shared_ptr<engine::Texture>& result = generator->Result()) {
        // The renderer's own material plays the per-renderer property block.
        renderer->OwnMaterial().SetTexture(TextureMaker::MainTexID, result);
    }
}

void GenerateAndSetTexture::DescribeFields(engine::FieldSet& f) {
    f.Field("Mesh", &GenerateAndSetTexture::mesh)
        .Field("BackgroundGeneratorMaterial", &GenerateAndSetTexture::backgroundGeneratorMaterial)
        .Field("TexSize_X", &GenerateAndSetTexture::texSize_X)
        .Field("TexSize_Y", &GenerateAndSetTexture::texSize_Y)
        .Field("CenterColor", &GenerateAndSetTexture::centerColor)
        .Field("BorderColor", &GenerateAndSetTexture::borderColor);
}

}  // namespace game
