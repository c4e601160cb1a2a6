// A conveyor belt's rubber: the built-in flat lighting, with cross stripes
// along the mesh's x axis that run by "_MainTexMove" (0 to 1, one stripe
// spacing) so the belt looks as if it moves. "_Stripes" is stripes a metre,
// "_StripeColor" their colour.
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float _MainTexMove;
uniform float _Stripes;
uniform vec4 _StripeColor;

#vertex
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
flat out vec3 vLight;
out float vAlong;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iModel) * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vLight = uAmbient * (0.85 + 0.15 * n.y) + uLightColor * diffuse;
    vAlong = aPosition.x * max(_Stripes, 0.5) - _MainTexMove;
    gl_Position = uViewProjection * world;
}

#fragment
flat in vec3 vLight;
in float vAlong;
out vec4 oColor;
void main() {
    float stripe = step(0.72, fract(vAlong));
    vec4 base = mix(uColor, _StripeColor, stripe);
    oColor = vec4(base.rgb * vLight, base.a);
}
