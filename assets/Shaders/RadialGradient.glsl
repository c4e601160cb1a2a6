// Background generator: a soft radial gradient from "_ColorCenter" in the
// middle of the picture to "_ColorBorders" at its edges (reached a little
// inside the corners), drawn over the unit square by TextureMaker.
uniform mat4 uViewProjection;
uniform vec4 _ColorCenter;
uniform vec4 _ColorBorders;

#vertex
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}

#fragment
in vec2 vUv;
out vec4 oColor;
void main() {
    // 0 in the middle, 1 at the middle of each edge, about 1.4 in the corners.
    float d = length(vUv - vec2(0.5)) * 2.0;
    float t = smoothstep(0.15, 1.25, d);
    oColor = mix(_ColorCenter, _ColorBorders, t);
}
