/*
 * Builds the money bundle from three coloured boxes merged into one mesh, and hands out that mesh
 * and a white lit material as shared statics.
 */
#include "game/facilities/MoneyBundleMesh.h"

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>

namespace game {

namespace {

engine::Mesh Build() {
    const engine::Mesh notes = engine::MeshBuilder::RoundedBox({1.0f, 0.3f, 0.5f}, 0.04f, 1);
    // Being 0.02 higher and deeper than the notes, the band stands out 0.01 on each side and their
    // faces do not coincide.
    const engine::Mesh band = engine::MeshBuilder::Box({0.18f, 0.32f, 0.52f});
    // Its centre at 0.152 puts the top at 0.157, above the notes (0.15) and below the band (0.16).
    const engine::Mesh mark = engine::MeshBuilder::Box({0.5f, 0.01f, 0.22f});
    const std::array<engine::MeshPart, 3> parts{{
        {&notes, glm::mat4(1.0f), engine::Color::Hex(0x5FAE5A)},
        {&band, glm::mat4(1.0f), engine::Color::Hex(0xF2E6C4)},
        {&mark, glm::translate(glm::mat4(1.0f), {0.0f, 0.152f, 0.0f}),
         engine::Color::Hex(0x3F8A45)},
    }};
    return engine::MeshBuilder::Merge(parts);
}

}  // namespace

const engine::Mesh& MoneyBundleMesh::Mesh() {
    static const engine::Mesh mesh = Build();
    return mesh;
}

const engine::Material& MoneyBundleMesh::Material() {
    static const engine::Material material(engine::ShaderKind::Lit, engine::Color::White);
    return material;
}

}  // namespace game
