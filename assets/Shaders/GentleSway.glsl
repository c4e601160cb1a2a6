// Tree crowns swaying in a light breeze: the built-in flat lighting, with
// each vertex pushed sideways by "_fastSinTime"/"_fastCosTime" (ShaderVarsEx)
// in proportion to its height above the crown's base. Each copy takes a phase
// from where it stands, so neighbouring trees do not move in step.
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 _fastSinTime;
uniform vec4 _fastCosTime;

#vertex
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
flat out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    float phase = dot(iModel[3].xz, vec2(0.73, 1.31));
    // sin(a + phase) from the published sine and cosine of a, at two speeds.
    float slow = _fastSinTime.x * cos(phase) + _fastCosTime.x * sin(phase);
    float quick = _fastSinTime.y * cos(phase * 1.7) + _fastCosTime.y * sin(phase * 1.7);
    float lift = max(world.y - 1.7, 0.0);
    world.x += (0.035 * slow + 0.01 * quick) * lift;
    world.z += 0.02 * quick * lift;

    vec3 n = normalize(mat3(iModel) * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vColor = aColor * iColor * uColor;
    vColor.rgb *= uAmbient * (0.85 + 0.15 * n.y) + uLightColor * diffuse;
    gl_Position = uViewProjection * world;
}

#fragment
flat in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor;
}
