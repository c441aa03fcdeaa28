#pragma once

#include "native/gpu/gl_api.hpp"

namespace veyra::ui::detail {

// The textures vb_texture made and vb_delete_texture has not deleted. Glyph
// records may only name these: binding any other name would sample the
// host's texture, or create a texture object on a compatibility context.
void own_texture(GLuint texture);
void disown_texture(GLuint texture);
bool owns_texture(GLuint texture);
void disown_all_textures();

} // namespace veyra::ui::detail
