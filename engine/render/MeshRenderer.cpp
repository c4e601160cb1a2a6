/*
 * Gives a component its mesh, material and matrix for drawing. Meshes and shared materials are
 * looked up on first use in caches keyed by their parameters and then held by the renderer, so
 * equal renderers point at the same objects. A material of the renderer's own takes precedence
 * over the shared ones. Changes made through SetMesh, SetColor and OwnMaterial also ask for the
 * static merge to be rebuilt where one applies.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

namespace engine {

namespace {
// Primitive meshes and plain materials are shared by their parameters.
using MeshKey = std::tuple<std::string, float, float, float, float, int, int>;
// The key holds every parameter, even those a kind ignores, so two boxes with different segments
// get separate meshes. Entries are never removed: each new size adds a mesh that stays until the
// program ends.
std::shared_ptr<const Mesh> SharedMesh(const MeshRenderer& r) {
    static std::map<MeshKey, std::shared_ptr<const Mesh>> cache;
    MeshKey key{r.meshKind, r.size.x, r.size.y, r.size.z, r.roundness, r.segments, r.capRings};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Mesh m;
    const std::string& k = r.meshKind;
    float radius = r.size.x * 0.5f;
    // Rounded boxes are chamfered, capsules have CapRings bands per cap and spheres
    // take their facets from Segments (up to 6: 20 faces, up to 12: 80, more:
    // 320): a busy street of people drawn from these is the frame's dearest
    // part under a software rasteriser.
    if (k == "RoundedBox")
        m = MeshBuilder::RoundedBox(r.size, r.roundness, 1);
    else if (k == "Cylinder")
        m = MeshBuilder::Cylinder(radius, r.size.y, r.segments);
    else if (k == "Cone")
        m = MeshBuilder::Cone(radius, r.size.y, r.segments);
    else if (k == "Sphere")
        m = MeshBuilder::Sphere(radius, r.segments <= 6 ? 0 : (r.segments <= 12 ? 1 : 2));
    else if (k == "Capsule")
        m = MeshBuilder::Capsule(radius, r.size.y, r.segments, r.capRings);
    else if (k == "Plane")
        m = MeshBuilder::Plane(r.size.x, r.size.z);
    else if (k == "Quad")
        m = MeshBuilder::Quad(r.size.x, r.size.y);
    else
        m = MeshBuilder::Box(r.size);
    auto shared = std::make_shared<const Mesh>(std::move(m));
    cache[key] = shared;
    return shared;
}

std::shared_ptr<const Material> SharedMaterial(ShaderKind shader, BlendMode blend,
                                               const glm::vec4& c,
                                               const std::string& customShader) {
    using Key = std::tuple<int, int, float, float, float, float, std::string>;
    // Handed out as const because many renderers hold the same object; OwnMaterial makes a copy
    // for edits. Each distinct colour stays cached, so a colour that changes continuously suits an
    // own material better.
    static std::map<Key, std::shared_ptr<const Material>> cache;
    Key key{static_cast<int>(shader), static_cast<int>(blend), c.x, c.y, c.z, c.w, customShader};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = std::make_shared<Material>(shader, c);
    m->Blend = blend;
    m->CustomShader = customShader;
    cache[key] = m;
    return m;
}
}  // namespace

const Mesh* MeshRenderer::mesh() const {
    // Built once: later changes to meshKind, size or the other shape fields do not show while
    // _mesh is set. SetMesh(nullptr) clears it, and the next call builds from the current fields.
    if (!_mesh) _mesh = SharedMesh(*this);
    return _mesh.get();
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    StaticChanged();
}

Material& MeshRenderer::OwnMaterial() {
    if (!_own) {
        // Starts from the shared material's look. The colour is set again because the public field
        // may have been assigned directly after _shared was cached.
        _own = std::make_shared<Material>(*material());
        _own->Color = color;
    }
    // The caller may make it transparent or textured, which takes it out of the merge.
    StaticChanged();
    return *_own;
}

void MeshRenderer::StaticChanged() {
    // Only an active static renderer marks its world's registry; for others the call does nothing.
    if (isStatic && isActiveAndEnabled()) RenderRegistry::Of(object().world()).MarkStaticChanged();
}

const Material* MeshRenderer::material() const {
    if (_own) return _own.get();
    if (!_shared) _shared = SharedMaterial(shader, blend, color, customShader);
    return _shared.get();
}

const Material* MeshRenderer::BatchMaterial(glm::vec4& tint) const {
    // Set before the early return: there the material already carries the colour, and a second one
    // in the tint would multiply it twice.
    tint = Color::White;
    if (_own || !customShader.empty() || blend != BlendMode::Opaque ||
        (shader != ShaderKind::Lit && shader != ShaderKind::Unlit))
        return material();
    // A red and a blue Lit box both get the white Lit material here and differ only in tint. It
    // does not depend on color, so SetColor can leave it alone.
    if (!_white) _white = SharedMaterial(shader, blend, Color::White, customShader);
    tint = color;
    return _white.get();
}

void MeshRenderer::SetColor(const glm::vec4& c) {
    // Compared before the assignment, so setting the same colour again does not trigger a rebuild.
    if (c != color) StaticChanged();
    color = c;
    if (_own) {
        // An own material is edited in place, which also shows to whoever else holds it, such as
        // the caller of SetMaterial.
        _own->Color = c;
    } else {
        // Only this renderer's reference is dropped; the next material() call looks up the new
        // colour.
        _shared.reset();
    }
}

glm::mat4 MeshRenderer::ModelMatrix() const {
    glm::mat4 m = transform().localToWorldMatrix();
    // Multiplied on the right, so the offset is turned and scaled with the object: at scale 2, an
    // offset of (0, 1, 0) moves the mesh 2 units.
    if (offset != glm::vec3(0.0f)) m = glm::translate(m, offset);
    return m;
}

void MeshRenderer::OnEnable() {
    RenderSystem::Register(this);
}
void MeshRenderer::OnDisable() {
    RenderSystem::Unregister(this);
}

void MeshRenderer::DescribeFields(FieldSet& f) {
    // The strings are the names used in data and differ from some members: "Mesh" sets meshKind
    // and "Shadow" sets shadowRadius. Renaming a member is harmless to data, renaming a string is
    // not.
    f.Field("Mesh", &MeshRenderer::meshKind)
        .Field("Size", &MeshRenderer::size)
        .Field("Roundness", &MeshRenderer::roundness)
        .Field("Segments", &MeshRenderer::segments)
        .Field("CapRings", &MeshRenderer::capRings)
        .Field("Color", &MeshRenderer::color)
        .Field("Offset", &MeshRenderer::offset)
        .Field("Static", &MeshRenderer::isStatic)
        .Field("Shadow", &MeshRenderer::shadowRadius)
        .Field("CustomShader", &MeshRenderer::customShader)
        .Choice("Shader", &MeshRenderer::shader,
                {{"Lit", ShaderKind::Lit}, {"Unlit", ShaderKind::Unlit}})
        .Choice("Blend", &MeshRenderer::blend,
                {{"Opaque", BlendMode::Opaque},
                 {"Alpha", BlendMode::Alpha},
                 {"Additive", BlendMode::Additive}});
}

}  // namespace engine
