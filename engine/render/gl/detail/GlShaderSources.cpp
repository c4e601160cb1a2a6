#include "engine/render/gl/detail/GlShaderSources.h"

namespace engine {

// Every mesh draw is instanced: iModel and iColor are per copy. LIT lights the
// vertex colour here rather than per pixel: faces are flat (one normal per
// face), so the light is the same all over a face, and under the software
// rasteriser the frame was measured faster this way. For the same reason the
// lit colour is not interpolated (SHADE is "flat"): a face's corners share it,
// and the rasteriser's per-triangle set-up is what a busy frame pays for most.
// The ambient is a touch brighter on faces turned to the sky.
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
SHADE out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHAPE
out vec2 vLocal;
flat out vec3 vShape;
#endif
void main() {
    vColor = aColor * iColor * uColor;
#ifdef SHAPE
    vLocal = aUv;
    vShape = aNormal;
#endif
#ifdef LIT
    vec3 n = normalize(mat3(iModel) * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vColor.rgb *= uAmbient * (0.85 + 0.15 * n.y) + uLightColor * diffuse;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// TEXTURED is defined for materials with a texture: most are vertex-coloured
// only, and a texture read is the dearest thing a pixel does here.
// SHAPE draws a ground shape as one quad (see StreamGeometry::AppendShape):
// vLocal is the point in thickness units from the centre, vShape the half size
// and corner radius in the same units, a negative x for filled shapes. The
// band from the outline inwards one thickness gets the soft-edge profile.
const char* const GlShaderSources::SceneFragment = R"(
SHADE in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
#endif
#ifdef SHAPE
in vec2 vLocal;
flat in vec3 vShape;
#endif
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vColor;
#ifdef TEXTURED
    oColor *= texture(uTexture, vUv);
#endif
#ifdef SHAPE
    vec2 q = abs(vLocal) - (abs(vShape.xy) - vec2(vShape.z));
    float v = vShape.z - length(max(q, 0.0)) - min(max(q.x, q.y), 0.0);
    if (vShape.x < 0.0) v = min(v * 0.5, 0.5);
    oColor.a *= smoothstep(0.0, 0.3, v) * smoothstep(1.0, 0.7, v);
#endif
}
)";

const char* const GlShaderSources::OverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalfSize;
layout(location = 4) in vec3 aParams;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aOutlineColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec2 vHalfSize;
out vec3 vParams;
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

// Params: corner radius, then for text the outline and the smoothing (distance
// units per pixel). TEXT: alpha from the distance atlas (its one channel,
// red), a pixel wide at the edge, blending to the outline colour inside the
// outline. Otherwise a quad, TEXTURED or flat, its corners rounded by the
// rectangle's distance.
const char* const GlShaderSources::OverlayFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec2 vHalfSize;
in vec3 vParams;
in vec4 vColor;
in vec4 vOutlineColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
#ifdef TEXT
    float d = texture(uTexture, vUv).r;
    float s = max(vParams.z, 1e-4);
    float fill = clamp((d - 0.5) / s + 0.5, 0.0, 1.0);
    float edge = clamp((d - (0.5 - vParams.y)) / s + 0.5, 0.0, 1.0);
    oColor = mix(vOutlineColor, vColor, fill);
    oColor.a *= edge;
#else
    oColor = vColor;
#ifdef TEXTURED
    oColor *= texture(uTexture, vUv);
#endif
    float r = vParams.x;
    vec2 q = abs(vLocal) - (vHalfSize - vec2(r));
    oColor.a *= clamp(0.5 - (length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r), 0.0, 1.0);
#endif
}
)";

}  // namespace engine
