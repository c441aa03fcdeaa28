R"glsl(
// Shared by the glass, shape and text programs: rounded and cubic corners, the
// antialiasing modes and the stack of shaped clips. Distances are negative
// inside a shape; normals point outwards. Corners run top-left, top-right,
// bottom-right, bottom-left.

uniform vec4 cornerRadii;
uniform vec4 cornerHandles;
uniform vec4 quality; // x antialiasing (0 off, 1 analytic, 2 high), y cubic corners, z text contrast
uniform int shapeClipCount;
uniform vec4 shapeClipRects[32];
uniform vec4 shapeClipRadii[32];
uniform vec4 shapeClipHandles[32];
uniform vec4 shapeClipInfo[32]; // x cubic corners, y antialiasing

float lengthSquared(vec2 v) { return dot(v, v); }

// A corner of radius r in inward coordinates (distance from the vertical side,
// distance from the horizontal side): a cubic from (0, r) to (r, 0) whose
// handles reach (1 - k) r from the corner.
vec2 cubicPoint(float t, float r, float k) {
    float s = 1.0 - t;
    float c = (1.0 - k) * r;
    return s * s * s * vec2(0.0, r) + 3.0 * s * s * t * vec2(0.0, c) +
           3.0 * s * t * t * vec2(c, 0.0) + t * t * t * vec2(r, 0.0);
}

vec2 cubicTangent(float t, float r, float k) {
    float s = 1.0 - t;
    float c = (1.0 - k) * r;
    return 3.0 * s * s * vec2(0.0, c - r) + 6.0 * s * t * vec2(c, -c) +
           3.0 * t * t * vec2(r - c, 0.0);
}

// (outward normal, signed distance) of q to the corner curve.
vec3 cubicCorner(vec2 q, float r, float handle) {
    float k = clamp(handle, 0.55228475, 1.0);
    float bestT = 0.0;
    float best = lengthSquared(q - cubicPoint(0.0, r, k));
    for (int i = 1; i <= 8; ++i) {
        float t = float(i) / 8.0;
        float candidate = lengthSquared(q - cubicPoint(t, r, k));
        if (candidate < best) {
            best = candidate;
            bestT = t;
        }
    }
    // Golden-section refinement around the coarse best, one new sample per step.
    float lo = max(0.0, bestT - 0.125);
    float hi = min(1.0, bestT + 0.125);
    float a = lo + 0.38196601125 * (hi - lo);
    float b = lo + 0.61803398875 * (hi - lo);
    float fa = lengthSquared(q - cubicPoint(a, r, k));
    float fb = lengthSquared(q - cubicPoint(b, r, k));
    for (int i = 0; i < 14; ++i) {
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = lo + 0.38196601125 * (hi - lo);
            fa = lengthSquared(q - cubicPoint(a, r, k));
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + 0.61803398875 * (hi - lo);
            fb = lengthSquared(q - cubicPoint(b, r, k));
        }
    }
    float t = 0.5 * (lo + hi);
    vec2 point = cubicPoint(t, r, k);
    float squared = lengthSquared(q - point);
    if (squared > best) {
        t = bestT;
        point = cubicPoint(t, r, k);
        squared = best;
    }
    vec2 tangent = cubicTangent(t, r, k);
    vec2 outward = normalize(vec2(tangent.y, -tangent.x));
    float side = dot(q - point, outward) >= 0.0 ? 1.0 : -1.0;
    float dist = sqrt(squared);
    vec2 normal = dist > 1e-5 ? side * (q - point) / dist : outward;
    return vec3(normal, side * dist);
}

// (outward normal, signed distance) of a point to a rounded box.
vec3 boxFieldProfile(vec2 point, vec4 box, vec4 radii, vec4 handles, float cubic) {
    vec2 halfSize = box.zw * 0.5;
    vec2 local = point - (box.xy + halfSize);
    int index = local.x >= 0.0 ? (local.y >= 0.0 ? 2 : 1) : (local.y >= 0.0 ? 3 : 0);
    float radius = clamp(radii[index], 0.0, min(halfSize.x, halfSize.y));
    vec2 inward = halfSize - abs(local);
    if (cubic > 0.5 && radius > 1e-5 && inward.x < radius && inward.y < radius) {
        vec3 corner = cubicCorner(inward, radius, handles[index]);
        vec2 normal = corner.xy * vec2(local.x >= 0.0 ? -1.0 : 1.0, local.y >= 0.0 ? -1.0 : 1.0);
        return vec3(normal, corner.z);
    }
    // Cubic corners meet straight sides, so outside them the box is sharp.
    float rr = cubic > 0.5 ? 0.0 : radius;
    vec2 q = abs(local) - halfSize + rr;
    vec2 o = max(q, 0.0);
    float d = length(o) + min(max(q.x, q.y), 0.0) - rr;
    vec2 normal = lengthSquared(o) > 1e-9 ? normalize(o)
                                          : (q.x > q.y ? vec2(1.0, 0.0) : vec2(0.0, 1.0));
    normal *= vec2(local.x < 0.0 ? -1.0 : 1.0, local.y < 0.0 ? -1.0 : 1.0);
    return vec3(normal, d);
}

vec3 boxField(vec2 point, vec4 box) {
    return boxFieldProfile(point, box, cornerRadii, cornerHandles, quality.y);
}

// Coverage of a pixel by the inside of d; g is the screen gradient of d.
float coverageMode(float d, vec2 g, float mode) {
    if (mode < 0.5) {
        return d <= 0.0 ? 1.0 : 0.0;
    }
    if (mode < 1.5) {
        float width = max(abs(g.x) + abs(g.y), 1e-5);
        return clamp(0.5 - d / width, 0.0, 1.0);
    }
    // Four samples a quarter of a pixel off the centre.
    float width = max(0.80 * length(g), 1e-5);
    vec2 o = g / 4.0;
    return 0.25 * (clamp(0.5 - (d + o.x + o.y) / width, 0.0, 1.0) +
                   clamp(0.5 - (d + o.x - o.y) / width, 0.0, 1.0) +
                   clamp(0.5 - (d - o.x + o.y) / width, 0.0, 1.0) +
                   clamp(0.5 - (d - o.x - o.y) / width, 0.0, 1.0));
}

float coverageAt(float d, vec2 g) { return coverageMode(d, g, quality.x); }

// The intersection of every shaped clip in force, each with its own corners
// and antialiasing.
float contentCoverage(vec2 point) {
    vec2 dx = dFdx(point);
    vec2 dy = dFdy(point);
    float coverage = 1.0;
    for (int i = 0; i < 32; ++i) {
        if (i >= shapeClipCount) {
            break;
        }
        vec4 box = shapeClipRects[i];
        if (box.z <= 0.0 || box.w <= 0.0) {
            return 0.0;
        }
        vec4 info = shapeClipInfo[i];
        vec3 field = boxFieldProfile(point, box, shapeClipRadii[i], shapeClipHandles[i], info.x);
        vec2 g = vec2(dot(field.xy, dx), dot(field.xy, dy));
        coverage = min(coverage, coverageMode(field.z, g, info.y));
    }
    return coverage;
}
)glsl"
