R"glsl(#version 330 core
// One command's quad in logical units (y down), grown so antialiased edges and
// line ends fit; glyphs and colour planes cover their rectangle exactly.

uniform vec4 rect;
uniform vec2 view;
uniform int kind;
uniform vec4 extra;
uniform vec4 planeUv; // colour planes: the part of the hues the rectangle shows

out vec2 pui;
out vec2 uv;

const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0),
                                vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0, 1.0));

void main() {
    uv = corners[gl_VertexID];
    vec2 origin = rect.xy;
    vec2 size = rect.zw;
    float pad = 2.0;
    if (kind == 4) {
        // A line's rectangle is its start and its delta.
        origin = min(rect.xy, rect.xy + rect.zw);
        size = abs(rect.zw);
        pad = max(2.0, extra.x / 2.0 + 2.0);
    }
    pui = origin - pad + uv * (size + 2.0 * pad);
    if (kind == 2 || kind == 5) {
        pui = rect.xy + uv * rect.zw;
    }
    if (kind == 5) {
        uv = planeUv.xy + uv * planeUv.zw;
    }
    gl_Position = vec4(2.0 * pui.x / view.x - 1.0, -(2.0 * pui.y / view.y - 1.0), 0.0, 1.0);
}
)glsl"
