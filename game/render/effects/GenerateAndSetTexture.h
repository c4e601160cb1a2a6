#pragma once

#include "game/render/effects/TextureMaker.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <glm/vec4.hpp>

#include <memory>

namespace game {

// A mesh's texture painted once, when the component starts, by a generator
// material (which gets "_ColorCenter" and "_ColorBorders"), texSize_X x
// texSize_Y pixels. The texture goes on the renderer's own material as
// "_MainTex" (the renderer stops sharing its material, and so is not merged
// with the static geometry); the mesh needs uvs. Nothing happens without a
// material or a renderer, or in headless runs (no RenderSystem).
class GenerateAndSetTexture : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> mesh;  // this object's renderer when unset
    std::shared_ptr<engine::Material> backgroundGeneratorMaterial;
    int texSize_X = 512;
    int texSize_Y = 512;
    glm::vec4 centerColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::unique_ptr<TextureMaker> generator;  // made on first use

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
};

}  // namespace game
