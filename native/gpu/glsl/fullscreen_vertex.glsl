R"glsl(#version 330 core
// One triangle that covers the viewport; uv runs 0..1 across it, 0 at the bottom.

out vec2 uv;

void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 1), float(gl_VertexID & 2));
    uv = p;
    gl_Position = vec4(2.0 * p - 1.0, 0.0, 1.0);
}
)glsl"
