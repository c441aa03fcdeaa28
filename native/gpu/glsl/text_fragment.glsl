R"glsl(#version 330 core
// Glyph quads: the atlas coverage, shaped by the text contrast.

in vec2 uv;
in vec2 pui;
out vec4 color;

uniform sampler2D atlas;
uniform vec4 texRect;
uniform vec4 ink;
)glsl"
#include "native/gpu/glsl/contour.glsl"
R"glsl(
void main() {
    vec2 coord = texRect.xy + uv * texRect.zw;
    float t = texture(atlas, coord).a;
    if (quality.x < 0.5) {
        t = t >= 0.5 ? 1.0 : 0.0;
    } else {
        t = clamp((t - 0.5) * quality.z + 0.5, 0.0, 1.0);
    }
    float a = t * contentCoverage(pui) * ink.a;
    color = vec4(ink.rgb * a, a);
}
)glsl"
