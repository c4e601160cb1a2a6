#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace engine {

// Named values every draw of a frame sees, keyed like material properties
// (Material::PropertyId). A custom shader's uniform that its material does
// not set is read from here by name (floats take x); a value no shader asks
// for costs nothing at draw time.
//
// RenderSystem keeps one for the run (RenderSystem::globals()) and hands it to
// each frame through RenderFrame::Globals; values stay until changed or
// removed. Textures are held until replaced, removed or cleared.
class ShaderGlobals {
public:
    void SetFloat(int32_t id, float value) { _vectors[id] = glm::vec4(value, 0.0f, 0.0f, 0.0f); }
    void SetVector(int32_t id, const glm::vec4& value) { _vectors[id] = value; }
    void SetTexture(int32_t id, std::shared_ptr<const Texture> texture);
    void SetFloat(std::string_view name, float value) {
        SetFloat(Material::PropertyId(name), value);
    }
    void SetVector(std::string_view name, const glm::vec4& value) {
        SetVector(Material::PropertyId(name), value);
    }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
        SetTexture(Material::PropertyId(name), std::move(texture));
    }

    // nullptr when the name was never set (or was removed).
    const glm::vec4* FindVector(int32_t id) const;
    const Texture* FindTexture(int32_t id) const;
    const glm::vec4* FindVector(std::string_view name) const {
        return FindVector(Material::PropertyId(name));
    }
    const Texture* FindTexture(std::string_view name) const {
        return FindTexture(Material::PropertyId(name));
    }

    void Remove(int32_t id);
    void Clear();
    bool Empty() const { return _vectors.empty() && _textures.empty(); }
    size_t Count() const { return _vectors.size() + _textures.size(); }

private:
    std::unordered_map<int32_t, glm::vec4> _vectors;
    std::unordered_map<int32_t, std::shared_ptr<const Texture>> _textures;
};

}  // namespace engine
