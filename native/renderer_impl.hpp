#pragma once

// Private state of Renderer: the font DC, the fonts and the glyph atlases.

#include "native/renderer.hpp"

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace veyra::ui {

struct Renderer::Impl {
    struct Glyph {
        unsigned texture = 0;
        int x = 0; // cell in its atlas, atlas pixels
        int y = 0;
        int width = 0;
        int height = 0;
        float advance = 0; // raster pixels
    };

    static constexpr int atlas_size = 2048;
    static constexpr std::size_t max_atlases = 16;
    static constexpr std::size_t max_glyphs = 24000;

    using FontKey = std::tuple<std::wstring, int, int>;
    using GlyphKey = std::tuple<std::wstring, int, int, unsigned>;

    HGLRC context = nullptr;
    float pixel_scale = 1;
    std::string face = "Segoe UI";
    HDC font_dc = nullptr;
    std::map<FontKey, HFONT, std::less<>> fonts;
    std::map<GlyphKey, Glyph, std::less<>> glyphs;
    std::vector<unsigned> atlases;
    int shelf_x = 0;
    int shelf_y = 0;
    int shelf_height = 0;
    std::wstring units; // UTF-16 of the text being laid out, reused across calls

    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    Glyph glyph(unsigned code_point, float size, int weight);
    HFONT font(int pixel_height, int weight);

private:
    std::wstring_view face_key();
    Glyph rasterise(unsigned code_point, int pixel_height, int weight);
    void reserve_cell(int width, int height);
    void add_atlas();

    std::string converted_face; // the face that wide_face was made from
    std::wstring wide_face;
};

namespace detail {
// Throws the backend's pending error text, or "OpenGL error <code>".
void gpu_error();
// Raster height d of a text of this size: rounded, at least 1.
int raster_pixels(float pixel_scale, float size);
} // namespace detail

} // namespace veyra::ui
