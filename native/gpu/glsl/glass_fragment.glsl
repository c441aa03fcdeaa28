R"glsl(#version 330 core
// Glass: the backdrop tinted, blurred and refracted near the rim, with
// dispersion at the contour and a rim light that follows the pointer.

in vec2 pui;
out vec4 color;

uniform sampler2D sharpTex;
uniform sampler2D blurTex;
uniform vec2 view;
uniform vec4 rect;     // the drawn part of the panel
uniform vec4 panel;    // the whole panel
uniform vec4 optics;   // refraction, dispersion, blur mix, radius
uniform vec4 material; // tint, shine
uniform vec4 pointerv; // pointer x, y in logical units
uniform vec4 ink;
uniform vec4 highlightColor;
uniform vec4 shadowColor;
)glsl"
#include "native/gpu/glsl/contour.glsl"
R"glsl(
const vec3 lumaWeights = vec3(0.2126, 0.7152, 0.0722);

// The backdrop textures are bottom-up copies of the target.
vec2 backdropCoord(vec2 p) { return vec2(p.x / view.x, 1.0 - p.y / view.y); }

vec3 sharpAt(vec2 p) { return textureLod(sharpTex, backdropCoord(p), 0.0).rgb; }

vec3 blurredAt(vec2 p) { return textureLod(blurTex, backdropCoord(p), 0.0).rgb; }

// Adds as much of delta as keeps every channel within 0..1.
vec3 addChromatic(vec3 colour, vec3 delta) {
    float f = 1.0;
    for (int i = 0; i < 3; ++i) {
        if (delta[i] > 0.00001) {
            f = min(f, (1.0 - colour[i]) / delta[i]);
        } else if (delta[i] < -0.00001) {
            f = min(f, -colour[i] / delta[i]);
        }
    }
    return colour + delta * clamp(f, 0.0, 1.0);
}

void main() {
    vec2 h = panel.zw * 0.5;
    vec2 m0 = panel.xy + h;
    vec3 field = boxField(pui, rect);
    vec2 n = field.xy;
    float d = field.z;
    vec2 g = vec2(dot(n, dFdx(pui)), dot(n, dFdy(pui)));
    float aa = max(abs(g.x) + abs(g.y), 0.001);
    float cov = min(coverageAt(d, g), contentCoverage(pui));
    if (cov <= 0.0) {
        discard;
    }

    float rr = max(max(cornerRadii.x, cornerRadii.y), max(cornerRadii.z, cornerRadii.w));
    float bevel = min(clamp(0.45 * rr + 2.0, 3.0, 10.0), 0.46 * min(h.x, h.y));
    float edge = 1.0 - clamp(-d / max(bevel, 0.001), 0.0, 1.0);
    float bend = edge * edge;

    // Near the rim the backdrop is pulled from further inside.
    float strength = (1.0 - exp(-max(optics.x, 0.0) / 12.0)) * bevel * 0.80;
    vec2 rp = pui - n * bend * strength;

    vec3 source = sharpAt(rp);
    vec3 background = mix(source, blurredAt(rp), clamp(optics.z, 0.0, 1.0));
    float tint = clamp(material.x, 0.0, 1.0);
    vec3 colour = mix(background, ink.rgb, tint);

    float ch = clamp(optics.y, 0.0, 2.0) * bend;
    if (ch > 0.0001) {
        vec3 split = vec3(sharpAt(rp + n * ch).r, source.g, sharpAt(rp - n * ch).b);
        vec3 delta = split - source;
        delta -= vec3(dot(delta, lumaWeights));
        colour = addChromatic(colour, delta * 0.90 * edge * (1.0 - tint));
    }

    // The light comes from the upper left and swings with the pointer.
    vec2 m = clamp((pointerv.xy - m0) / max(view, vec2(1.0)), -1.0, 1.0);
    vec3 light = normalize(vec3(-0.42 + 0.42 * m.x, -0.70 + 0.42 * m.y, 1.0));
    float facing = dot(n, light.xy);
    float front = max(facing, 0.0);
    float back = max(-facing, 0.0);

    float rimWidth = max(0.85 * aa, 0.65);
    float rim = exp2(-2.0 * (d / rimWidth) * (d / rimWidth));
    float s = clamp(material.y, 0.0, 1.5);
    float edge2 = edge * edge;
    float reflection =
        1.0 - exp(-s * ((0.085 + 0.78 * front * front) * rim + 0.060 * edge2 * edge2 * front));
    float occlusion = s * ((0.040 * dot(colour, lumaWeights) + 0.24 * back * back + 0.045 * back) * rim +
                           0.022 * edge2 * edge * back);
    colour = mix(colour, shadowColor.rgb, (1.0 - exp(-occlusion)) * shadowColor.a);
    colour = mix(colour, highlightColor.rgb, reflection * highlightColor.a);

    vec2 q = (pui - pointerv.xy) / max(vec2(110.0), h);
    colour = mix(colour, highlightColor.rgb, exp(-2.0 * dot(q, q)) * 0.008 * s * highlightColor.a);

    float a = cov * ink.a;
    color = vec4(clamp(colour, 0.0, 1.0) * a, a);
}
)glsl"
