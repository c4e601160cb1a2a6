#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace engine {

// Draws a mesh at its object: a primitive described in data ("Box" with a
// size, "Cylinder" with a radius and height, ...) or a mesh set from code.
// Static renderers of a scene are merged into one mesh the first time the
// scene is drawn (they must not move afterwards; a new mesh, colour or own
// material rebuilds the merge). Renderers with the same
// colour share one material, so they batch. Disabled: hidden.
class MeshRenderer : public Component {
public:
    std::string meshKind = "Box";  // Box, RoundedBox, Cylinder, Cone, Sphere, Capsule, Plane, Quad
    glm::vec3 size{1.0f};  // Box/RoundedBox/Plane/Quad: extents; others: x = diameter, y = height
    float roundness = 0.1f;
    int segments = 12;
    int capRings = 2;  // Capsule: bands from each end to the straight part
    glm::vec4 color{1.0f};
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    // A shader of assets/Shaders by name (empty: the built-in one). Such
    // renderers are never merged, even when static: give them few objects.
    std::string customShader;
    glm::vec3 offset{0.0f};  // mesh centre in the object's space
    bool isStatic = false;
    float shadowRadius = 0.0f;  // a blob shadow on the ground under the object when > 0

    const Mesh* mesh() const;
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    // A material of this renderer's own (it stops batching with the others).
    Material& OwnMaterial();
    // Draws with `material` from now on (nullptr: back to the shared one). The
    // caller may keep it and change it every frame; the renderer holds it too.
    void SetMaterial(std::shared_ptr<Material> material) { _own = std::move(material); }
    const Material* material() const;
    // What to draw with: an opaque built-in shared material is handed over in
    // white with the colour as the copy's tint, so parts that differ only in
    // colour share one instanced draw (the shader multiplies both, so the
    // pixels are the same). Otherwise material() and a white tint.
    const Material* BatchMaterial(glm::vec4& tint) const;
    void SetColor(const glm::vec4& c);
    glm::mat4 ModelMatrix() const;

    static void DescribeFields(FieldSet& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A merged renderer that changes asks for its scene's merge to be rebuilt.
    void StaticChanged();
    mutable std::shared_ptr<const Mesh> _mesh;
    mutable std::shared_ptr<const Material> _shared;
    mutable std::shared_ptr<const Material> _white;
    std::shared_ptr<Material> _own;
};

}  // namespace engine
