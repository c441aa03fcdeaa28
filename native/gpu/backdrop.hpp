#pragma once

#include "native/gpu/gl_api.hpp"

namespace veyra::ui::detail {

// The glass only blurs its backdrop above this radius.
inline constexpr float min_blur_sigma = 0.01f;

// Copies the target into the backdrop textures (blurred at half size when
// sigma asks for it), then leaves the target bound for blended drawing.
// Returns the texture the glass samples as its blurred backdrop.
GLuint snapshot(GLuint framebuffer, GLenum draw_buffer, int width, int height, float sigma);

// Binds the target for premultiplied blended drawing over the whole of it.
void bind_target(GLuint framebuffer, GLenum draw_buffer, int width, int height);

} // namespace veyra::ui::detail
