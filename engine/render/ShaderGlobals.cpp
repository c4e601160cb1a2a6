/*
 * Holds vectors and textures in separate maps, so one id may have an entry in both, and Remove
 * clears both.
 */
#include "engine/render/ShaderGlobals.h"

namespace engine {

void ShaderGlobals::SetTexture(int32_t id, std::shared_ptr<const Texture> texture) {
    // A null texture is never stored, so a nullptr from FindTexture means the id has no entry.
    if (!texture) {
        _textures.erase(id);
        return;
    }
    _textures[id] = std::move(texture);
}

const glm::vec4* ShaderGlobals::FindVector(int32_t id) const {
    auto it = _vectors.find(id);
    // Points into the map, so it is good only until the id is removed or the map cleared.
    return it == _vectors.end() ? nullptr : &it->second;
}

const Texture* ShaderGlobals::FindTexture(int32_t id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second.get();
}

void ShaderGlobals::Remove(int32_t id) {
    _vectors.erase(id);
    _textures.erase(id);
}

void ShaderGlobals::Clear() {
    _vectors.clear();
    _textures.clear();
}

}  // namespace engine
