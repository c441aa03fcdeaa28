R"glsl(#version 330 core
// The generated window background: two soft bands over a vertical gradient,
// mapped onto the theme's two colours, with an optional 34-pixel grid.

in vec2 uv;
out vec4 color;

uniform vec4 backgroundColor;
uniform vec4 backgroundAccent;
uniform vec2 res;
uniform float time;
uniform float grid;
uniform float palette;

float squared(float x) { return x * x; }

void main() {
    bool light = palette > 0.5;
    float u = uv.x;
    float v = uv.y;
    float wave = 0.16 * sin(3.8 * u + 2.1 * v + 0.065 * time) + 0.48;
    float fold = exp(-squared(9.0 * (v - wave)));
    float roll = exp(-squared(16.0 * (v - (0.27 + 0.21 * sin(3.2 * u - 0.045 * time)))));
    float base = light ? 0.91 - 0.095 * v - 0.055 * fold + 0.035 * roll
                       : 0.095 + 0.11 * v + 0.045 * u + 0.14 * fold - 0.045 * roll;
    if (grid > 0.5) {
        // Pixel distance to the nearest grid line.
        vec2 q = abs(fract(uv * res / 34.0 - 0.5) - 0.5) * 34.0;
        float gridLine = 1.0 - smoothstep(0.45, 1.25, min(q.x, q.y));
        base = mix(base, light ? 0.27 : 0.55, 0.40 * gridLine);
    }
    float shade = light ? clamp((base - 0.76) / 0.18, 0.0, 1.0)
                        : clamp((base - 0.07) / 0.34, 0.0, 1.0);
    color = vec4(mix(backgroundColor.rgb, backgroundAccent.rgb, shade), 1.0);
}
)glsl"
