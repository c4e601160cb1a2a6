#pragma once

#include "game/render/effects/TextureMaker.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

namespace game {

// A full-screen UI background painted once, when the component starts, by a
// generator material (which gets "_ColorCenter" and "_ColorBorders") into a
// texture of the screen's size divided by screenSizeDivider. Nothing happens
// without a material or an image, or in headless runs (no renderer).
class BackgroundTextureGeneratorComponent : public engine::Component {
public:
    static const int32_t ColorCenterID;
    static const int32_t ColorBordersID;

    engine::Ref<engine::UIImage> screenBackground;  // this object's image when unset
    std::shared_ptr<engine::Material> backgroundGeneratorMaterial;
    float screenSizeDivider = 5.0f;  // at most the screen; 0 or less reads as 1
    glm::vec4 centerColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::unique_ptr<TextureMaker> generator;  // made on first use

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
};

}  // namespace game
