#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The two stages of a custom shader, as read from its file.
struct ShaderSource {
    std::string Name;
    std::string File;      // for messages: "Shaders/NAME.glsl"
    std::string Vertex;    // each stage starts with the shared part and #line
    std::string Fragment;  // directives, so compile errors give file lines
};

// Custom shaders are content: assets/Shaders/NAME.glsl, one file per shader,
// in the GLSL subset shared by desktop GL 3.3 and GLES 3.0, without a
// #version line (the device puts the right one in front). A line holding only
// "#vertex" starts the vertex stage and one holding only "#fragment" the
// fragment stage; each appears once, and whatever comes before the first is
// shared by both (comments, common uniforms).
//
// What a shader can use (names and locations as the built-in scene shader):
//   in:  layout(location = 0) aPosition (vec3), 1 aNormal (vec3), 2 aColor
//        (vec4), 3 aUv (vec2), 4 iModel (mat4, per copy), 8 iColor (vec4,
//        per copy), 9 aUv2 and 10 aUv3 (vec2, meshes that have them)
//   uniforms: uViewProjection (mat4), uColor (vec4, the material colour),
//        uToLight, uLightColor, uAmbient (vec3, the frame's light),
//        sampler2D _MainTex (the material's main texture)
//   any other uniform reads the material's value of that name, else the
//   global one (ShaderGlobals), else zero; a vec4 named "..._ST" defaults to
//   (1, 1, 0, 0). Other sampler2D uniforms read the material's texture of
//   that name, else the global texture; a missing texture reads white.
// Texture v = 0 is the top row of the picture, render targets included.
class ShaderLibrary {
public:
    // Names are plain file names without the extension: letters, digits, '_'
    // and '-' only, so a name from a scene file cannot reach outside the folder.
    static bool IsValidName(std::string_view name);
    static std::filesystem::path PathOf(std::string_view name);

    // Reads and splits the file; false with `error` naming the file.
    static bool Load(std::string_view name, ShaderSource& out, std::string& error);
    // Splits a file's text; false with `error` (without the file name).
    static bool Parse(std::string_view text, ShaderSource& out, std::string& error);
};

}  // namespace engine
