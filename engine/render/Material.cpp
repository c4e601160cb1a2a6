/*
 * Stores a material's named values and textures in small lists searched by id. The main colour and
 * main texture live in their own public members, so the setters and getters for colours, vectors
 * and textures check for those two ids before touching the lists.
 */
#include "engine/render/Material.h"

namespace engine {

// constinit forces these hashes to be computed at compile time, so static initialisers in other
// files can already use them.
constinit const int32_t Material::ColorId = Material::PropertyId("_Color");
constinit const int32_t Material::MainTexId = Material::PropertyId("_MainTex");

const Material::Property* Material::Find(int32_t id) const {
    for (const Property& p : _properties) {
        if (p.Id == id) return &p;
    }
    return nullptr;
}

// Overwriting in place keeps one entry per id, which Find relies on when it returns the first
// match.
void Material::Set(int32_t id, const glm::vec4& value) {
    for (Property& p : _properties) {
        if (p.Id == id) {
            p.Value = value;
            return;
        }
    }
    _properties.push_back({id, value});
}

// A float occupies x with the rest zero, so 0.5 reads back through GetVector as (0.5, 0, 0, 0).
void Material::SetFloat(int32_t id, float value) {
    Set(id, glm::vec4(value, 0.0f, 0.0f, 0.0f));
}

void Material::SetColor(int32_t id, const glm::vec4& value) {
    if (id == ColorId) {
        Color = value;
        return;
    }
    Set(id, value);
}

void Material::SetVector(int32_t id, const glm::vec4& value) {
    if (id == ColorId) {
        Color = value;
        return;
    }
    Set(id, value);
}

float Material::GetFloat(int32_t id, float fallback) const {
    const Property* p = Find(id);
    return p ? p->Value.x : fallback;
}

// The main colour always exists, so the fallback is ignored for its id.
glm::vec4 Material::GetColor(int32_t id, const glm::vec4& fallback) const {
    if (id == ColorId) return Color;
    const Property* p = Find(id);
    return p ? p->Value : fallback;
}

glm::vec4 Material::GetVector(int32_t id, const glm::vec4& fallback) const {
    if (id == ColorId) return Color;
    const Property* p = Find(id);
    return p ? p->Value : fallback;
}

bool Material::HasProperty(int32_t id) const {
    return id == ColorId || Find(id) != nullptr;
}

void Material::SetTexture(int32_t id, std::shared_ptr<const Texture> texture) {
    if (id == MainTexId) {
        MainTexture = std::move(texture);
        return;
    }
    // Removing the old entry first makes a null texture a plain removal and keeps ids unique.
    std::erase_if(_textures, [id](const TextureProperty& p) { return p.Id == id; });
    if (texture) _textures.push_back({id, std::move(texture)});
}

const Texture* Material::GetTexture(int32_t id) const {
    if (id == MainTexId) return MainTexture.get();
    for (const TextureProperty& p : _textures) {
        if (p.Id == id) return p.Value.get();
    }
    return nullptr;
}

}  // namespace engine
