/*
 * Paints a generator material into a texture and puts that texture on a UI image, all within
 * Start. The image comes from the reference or, failing that, from this object; then the colours
 * go onto the material, a reduced pixel size is worked out, and TextureMaker draws one quad and
 * reads it back. The image receives the finished texture, so later changes to the fields or to the
 * screen size have no effect on it.
 */
#include "game/render/effects/BackgroundTextureGeneratorComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Color.h"
#include "engine/render/MaterialJson.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"

#include <glm/vec2.hpp>

namespace game {

// constinit fixes both ids at compile time, so code in other files can use them during static
// initialization. GenerateAndSetTexture uses the same two.
constinit const int32_t BackgroundTextureGeneratorComponent::ColorCenterID =
    engine::Material::PropertyId("_ColorCenter");
constinit const int32_t BackgroundTextureGeneratorComponent::ColorBordersID =
    engine::Material::PropertyId("_ColorBorders");

void BackgroundTextureGeneratorComponent::Start() {
    engine::UIImage* image = screenBackground.Get();
    if (!image) image = object().GetComponent<engine::UIImage>();
    // Headless runs have no renderer and show nothing: there is nothing to paint.
    if (!backgroundGeneratorMaterial || !image || !engine::RenderSystem::Current()) return;
    if (!generator) generator = std::make_unique<TextureMaker>();
    // The material is shared, so another component may have left its own colours on it. Setting
    // them right before the draw makes this picture use these.
    backgroundGeneratorMaterial->SetColor(ColorCenterID, centerColor);
    backgroundGeneratorMaterial->SetColor(ColorBordersID, borderColor);

    float divider = screenSizeDivider;
    // Written as a negation so that NaN is caught too. Only the local copy changes; the field
    // keeps its value.
    if (!(divider > 0.0f)) {
        engine::Log::Warning(object().name(), ": screen size divider ", divider,
                             " is not above 0; using 1");
        divider = 1.0f;
    }
    const glm::vec2 screen = engine::Input::screenSize();
    // The cast drops the fraction: 1366 / 5 = 273.2 gives 273. A divider larger than the screen
    // gives 0, which Setup raises to 1.
    const int width = static_cast<int>(screen.x / divider);
    const int height = static_cast<int>(screen.y / divider);
    generator->Setup(width, height, engine::Color::Clear, 1, 1)
        .SetMaterial(backgroundGeneratorMaterial)
        .Begin(nullptr, true)
        .UsePostFX()
        .End();

    if (const std::shared_ptr<engine::Texture>& result = generator->Result()) {
        // The whole texture: a sprite path left in the file would replace it.
        image->sprite.clear();
        // The texture holds just this picture, so a smaller rectangle would crop it.
        image->uvRect = {0.0f, 0.0f, 1.0f, 1.0f};
        image->SetTexture(result);
    }
}

void BackgroundTextureGeneratorComponent::DescribeFields(engine::FieldSet& f) {
    f.Field("ScreenBackground", &BackgroundTextureGeneratorComponent::screenBackground)
        .Field("BackgroundGeneratorMaterial",
               &BackgroundTextureGeneratorComponent::backgroundGeneratorMaterial)
        .Field("ScreenSizeDivider", &BackgroundTextureGeneratorComponent::screenSizeDivider)
        .Field("CenterColor", &BackgroundTextureGeneratorComponent::centerColor)
        .Field("BorderColor", &BackgroundTextureGeneratorComponent::borderColor);
}

}  // namespace game
