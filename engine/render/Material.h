#pragma once

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a material is drawn with. Lit: flat-shaded under the frame's light;
// Unlit: colour and texture only; UI and Text: the screen overlay; Line: ribbons;
// Shape: ground rings, rectangles and lines drawn from their distance field.
enum class ShaderKind : int32_t { Lit = 0, Unlit = 1, UI = 2, Text = 3, Line = 4, Shape = 5 };

// Opaque draws write depth; Alpha and Additive are drawn after them, far to near.
enum class BlendMode : int32_t { Opaque = 0, Alpha = 1, Additive = 2 };

// How a surface is drawn: shader, colour, texture and named values. Materials are
// plain values (copy to vary one); draws refer to them by pointer, so share one
// material between objects that look alike and they batch into one draw call.
//
// Named values are keyed by a hash of the name (PropertyId), so game code can
// look the id up once. The name "_Color" is the main colour itself and
// "_MainTex" the main texture.
//
// CustomShader names a shader of assets/Shaders (see ShaderLibrary) to draw
// with instead of the built-in one; its uniforms read the named values (see
// ShaderGlobals for what a value the material lacks reads). While the custom
// shader cannot be used the material draws with Shader as usual.
class Material {
public:
    Material() = default;
    explicit Material(ShaderKind shader, const glm::vec4& color = engine::Color::White)
        : Shader(shader), Color(color) {}

    ShaderKind Shader = ShaderKind::Lit;
    glm::vec4 Color = engine::Color::White;
    std::shared_ptr<const Texture> MainTexture;
    BlendMode Blend = BlendMode::Opaque;
    bool DoubleSided = false;
    std::string CustomShader;

    // FNV-1a of the name: stable across runs and platforms.
    static constexpr int32_t PropertyId(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int32_t>(hash);
    }
    static const int32_t ColorId;
    static const int32_t MainTexId;

    void SetFloat(int32_t id, float value);
    void SetColor(int32_t id, const glm::vec4& value);
    void SetVector(int32_t id, const glm::vec4& value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyId(name), value); }
    void SetColor(std::string_view name, const glm::vec4& value) {
        SetColor(PropertyId(name), value);
    }
    void SetVector(std::string_view name, const glm::vec4& value) {
        SetVector(PropertyId(name), value);
    }

    // The stored value, or `fallback` when the property was never set.
    float GetFloat(int32_t id, float fallback = 0.0f) const;
    glm::vec4 GetColor(int32_t id, const glm::vec4& fallback = engine::Color::White) const;
    glm::vec4 GetVector(int32_t id, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return GetFloat(PropertyId(name), fallback);
    }
    glm::vec4 GetColor(std::string_view name,
                       const glm::vec4& fallback = engine::Color::White) const {
        return GetColor(PropertyId(name), fallback);
    }
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const {
        return GetVector(PropertyId(name), fallback);
    }
    bool HasProperty(int32_t id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyId(name)); }

    // Textures by name for custom shaders' samplers; nullptr removes one.
    void SetTexture(int32_t id, std::shared_ptr<const Texture> texture);
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
        SetTexture(PropertyId(name), std::move(texture));
    }
    // nullptr when not set.
    const Texture* GetTexture(int32_t id) const;
    const Texture* GetTexture(std::string_view name) const { return GetTexture(PropertyId(name)); }

    bool IsTransparent() const { return Blend != BlendMode::Opaque; }

private:
    struct Property {
        int32_t Id;
        glm::vec4 Value;
    };
    const Property* Find(int32_t id) const;
    void Set(int32_t id, const glm::vec4& value);

    std::vector<Property> _properties;
    struct TextureProperty {
        int32_t Id;
        std::shared_ptr<const engine::Texture> Value;
    };
    std::vector<TextureProperty> _textures;
};

}  // namespace engine
