R"glsl(#version 330 core
// Rounded rectangles and outlines, rings, lines and colour planes.

in vec2 pui;
in vec2 uv;
out vec4 color;

uniform vec4 rect;
uniform vec4 ink;
uniform int kind;
uniform vec4 extra; // thickness, amount, start
// A ring too large for single precision, seen from a point near the frame:
uniform vec4 ringOrigin; // the point, its radial offset from the band's middle, its distance from the centre
uniform vec4 ringNormal; // the unit direction from the centre to the point; z 1 for such a ring
uniform vec4 ringArc;    // the point's angle past the start in turns, less 0, amount, 1, 1 + amount
uniform vec4 ringCaps;   // the two cap centres less the point
)glsl"
#include "native/gpu/glsl/contour.glsl"
R"glsl(
vec3 hsv(float h, float s, float v) {
    vec3 rgb = clamp(abs(mod(6.0 * h + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return v * mix(vec3(1.0), rgb, s);
}

// A capsule from rect.xy along rect.zw.
float lineDistance(float thickness) {
    vec2 a = pui - rect.xy;
    vec2 b = rect.zw;
    float t = clamp(dot(a, b) / max(dot(b, b), 0.00001), 0.0, 1.0);
    return length(a - b * t) - thickness / 2.0;
}

// An arc from `start` turns (0 at the top, clockwise) over `amount` turns,
// with round caps; a full circle when amount reaches 1.
float ringDistance(float thickness, float amount, float start) {
    vec2 p = pui - (rect.xy + rect.zw * 0.5);
    float r = min(rect.z, rect.w) / 2.0 - thickness / 2.0 - 1.0;
    float d = abs(length(p) - r) - thickness / 2.0;
    if (amount < 0.9999) {
        float angle = mod(atan(p.x, -p.y) / 6.2831853 - start + 2.0, 1.0);
        vec2 capA = r * vec2(sin(6.2831853 * start), -cos(6.2831853 * start));
        vec2 capB = r * vec2(sin(6.2831853 * (start + amount)), -cos(6.2831853 * (start + amount)));
        float capD = min(length(p - capA), length(p - capB)) - thickness / 2.0;
        d = angle > amount ? capD : d;
    }
    return d;
}

// The same band from ringOrigin: |p| - reach = (2 along + q.q / reach) / (sqrt(1 + ...) + 1)
// keeps every term small, and the curvature fades as the reach grows.
float farRingDistance(float thickness, float amount) {
    vec2 q = pui - ringOrigin.xy;
    vec2 n = ringNormal.xy;
    float reach = ringOrigin.w;
    float along = dot(q, n);
    float grow = 2.0 * along + dot(q, q) / reach;
    float radial = ringOrigin.z + grow / (sqrt(max(1.0 + grow / reach, 0.0)) + 1.0);
    float d = abs(radial) - thickness / 2.0;
    if (amount < 0.9999) {
        float turn = atan(n.x * q.y - n.y * q.x, reach + along) / 6.2831853;
        bool inside = (ringArc.x + turn >= 0.0 && ringArc.y + turn <= 0.0) ||
                      (ringArc.z + turn >= 0.0 && ringArc.w + turn <= 0.0);
        float capD = min(length(q - ringCaps.xy), length(q - ringCaps.zw)) - thickness / 2.0;
        d = inside ? d : capD;
    }
    return d;
}

void main() {
    float clip = contentCoverage(pui);
    if (kind == 5) {
        float a = ink.a * clip;
        color = vec4(hsv(extra.y, uv.x, 1.0 - uv.y) * a, a);
        return;
    }
    float thickness = extra.x;
    float d;
    vec2 g;
    if (kind == 4) {
        d = lineDistance(thickness);
        g = vec2(dFdx(d), dFdy(d));
    } else if (kind == 3) {
        if (extra.y <= 0.0) {
            discard;
        }
        d = ringNormal.z > 0.5 ? farRingDistance(thickness, extra.y)
                               : ringDistance(thickness, extra.y, extra.z);
        g = vec2(dFdx(d), dFdy(d));
    } else {
        vec3 field = boxField(pui, rect);
        d = field.z;
        if (thickness > 0.0) {
            // A stroke of that width lying just inside the contour.
            d = abs(d + thickness / 2.0) - thickness / 2.0;
        }
        g = vec2(dot(field.xy, dFdx(pui)), dot(field.xy, dFdy(pui)));
    }
    float alpha = min(coverageAt(d, g), clip) * ink.a;
    color = vec4(ink.rgb * alpha, alpha);
}
)glsl"
