#include "native/gpu/backend.hpp"

// The GLSL sources live in glsl/ as raw string literals; the fragment
// programs share the contour functions by including them.
namespace {

const char fullscreen_vertex[] =
#include "native/gpu/glsl/fullscreen_vertex.glsl"
    ;
const char background_fragment[] =
#include "native/gpu/glsl/background_fragment.glsl"
    ;
const char blur_fragment[] =
#include "native/gpu/glsl/blur_fragment.glsl"
    ;
const char quad_vertex[] =
#include "native/gpu/glsl/quad_vertex.glsl"
    ;
const char glass_fragment[] =
#include "native/gpu/glsl/glass_fragment.glsl"
    ;
const char shape_fragment[] =
#include "native/gpu/glsl/shape_fragment.glsl"
    ;
const char text_fragment[] =
#include "native/gpu/glsl/text_fragment.glsl"
    ;

} // namespace

const vb_shaders veyra_shaders = {
    fullscreen_vertex, background_fragment, blur_fragment, quad_vertex,
    glass_fragment,    shape_fragment,      text_fragment,
};
