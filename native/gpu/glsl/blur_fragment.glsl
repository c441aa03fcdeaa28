R"glsl(#version 330 core
// One direction of a separable Gaussian blur; stepv is one texel along it.

in vec2 uv;
out vec4 color;

uniform sampler2D src;
uniform vec2 stepv;
uniform float sigma;

void main() {
    vec4 centre = texture(src, uv);
    if (sigma < 0.01) {
        color = centre;
        return;
    }
    int radius = int(ceil(3.0 * sigma));
    float falloff = 0.5 / (sigma * sigma);
    vec4 sum = centre;
    float total = 1.0;
    for (int i = 1; i <= 64; ++i) {
        if (i > radius) {
            break;
        }
        float weight = exp(-float(i * i) * falloff);
        vec2 offset = float(i) * stepv;
        sum += (texture(src, uv + offset) + texture(src, uv - offset)) * weight;
        total += 2.0 * weight;
    }
    color = sum / total;
}
)glsl"
