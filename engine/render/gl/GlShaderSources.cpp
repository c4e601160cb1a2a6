#include "engine/render/gl/GlShaderSources.h"

namespace engine {

// Every mesh draw is instanced: iModel and iColor are per copy. LIT lights the
// vertex colour here rather than per pixel: faces are flat (one normal per face),
// so the light is the same over a face, and the pixel shader of a software
// rasteriser is where the time goes. The ambient is a touch brighter on faces
// turned to the sky.
const char* const GlShaderSources::SceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor * iColor * uColor;
#ifdef LIT
    vec3 n = normalize(mat3(iModel) * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vColor.rgb *= uAmbient * (0.85 + 0.15 * n.y) + uLightColor * diffuse;
#endif
    vUv = aUv;
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// TEXTURED is defined for materials with a texture: most are vertex-coloured
// only, and a texture read is the dearest thing a pixel can do here.
const char* const GlShaderSources::SceneFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vColor;
#ifdef TEXTURED
    oColor *= texture(uTexture, vUv);
#endif
}
)";

const char* const GlShaderSources::OverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalfSize;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aOutlineColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec2 vHalfSize;
out vec4 vParams;
out vec4 vColor;
out vec4 vOutlineColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vParams = aParams;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Params: corner radius, mode (0 flat, 1 textured, 2 text), outline and
// smoothing (text, in distance units). Text alpha comes from the distance atlas,
// a pixel wide at the edge; corners are rounded by the rectangle's distance.
// Every mode is worked out and one picked, without branches: a software
// rasteriser runs both sides of a branch anyway and pays for the masks too.
const char* const GlShaderSources::OverlayFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec2 vHalfSize;
in vec4 vParams;
in vec4 vColor;
in vec4 vOutlineColor;
uniform sampler2D uTexture;
uniform sampler2D uFont;
out vec4 oColor;
void main() {
    float isText = step(1.5, vParams.y);
    float isTextured = step(0.5, vParams.y) - isText;
    float d = texture(uFont, vUv).a;
    float s = max(vParams.w, 1e-4);
    float fill = clamp((d - 0.5) / s + 0.5, 0.0, 1.0);
    float edge = clamp((d - (0.5 - vParams.z)) / s + 0.5, 0.0, 1.0);
    vec4 text = mix(vOutlineColor, vColor, fill);
    text.a *= edge;
    vec4 quad = vColor * mix(vec4(1.0), texture(uTexture, vUv), isTextured);
    float r = vParams.x;
    vec2 q = abs(vLocal) - (vHalfSize - vec2(r));
    quad.a *= clamp(0.5 - (length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r), 0.0, 1.0);
    oColor = mix(quad, text, isText);
}
)";

}  // namespace engine
