/*
 * Keeps a sorted, duplicate-free set of texture names in one function-local static vector. Every
 * insert and erase keeps the order, so owns_texture can binary-search.
 */
#include "native/gpu/owned_textures.hpp"

#include <algorithm>
#include <vector>

namespace veyra::ui::detail {
namespace {

// Sorted, so the per-glyph lookup is a binary search.
std::vector<GLuint>& owned() {
    static std::vector<GLuint> textures;
    return textures;
}

} // namespace

void own_texture(GLuint texture) {
    std::vector<GLuint>& textures = owned();
    const auto place = std::lower_bound(textures.begin(), textures.end(), texture);
    // Names already present are ignored, so the set never holds duplicates.
    if (place == textures.end() || *place != texture) {
        textures.insert(place, texture);
    }
}

void disown_texture(GLuint texture) {
    std::vector<GLuint>& textures = owned();
    const auto place = std::lower_bound(textures.begin(), textures.end(), texture);
    if (place != textures.end() && *place == texture) {
        textures.erase(place);
    }
}

bool owns_texture(GLuint texture) {
    const std::vector<GLuint>& textures = owned();
    // Name 0 is never reported as owned.
    return texture != 0 && std::binary_search(textures.begin(), textures.end(), texture);
}

void disown_all_textures() {
    owned().clear();
}

} // namespace veyra::ui::detail
