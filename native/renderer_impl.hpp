#pragma once

// Private state of Renderer: the font DC, the fonts and the glyph atlases.

#include "native/renderer.hpp"

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace veyra::ui {

struct Renderer::Impl {
    struct Glyph {
        unsigned texture = 0;
        int x = 0; // cell in its atlas, atlas pixels
        int y = 0;
        int width = 0;
        int height = 0;
        float advance = 0; // pixels of the layout raster
        // The drawn pixels within the cell, right and bottom exclusive; empty for a blank.
        int ink_left = 0;
        int ink_top = 0;
        int ink_right = 0;
        int ink_bottom = 0;
    };

    static constexpr int atlas_size = 2048;
    static constexpr int cell_margin = 4; // pixels on every side, for the antialiased fringe
    static constexpr std::size_t max_atlases = 16;
    static constexpr std::size_t max_glyphs = 24000;

    using FontKey = std::tuple<std::wstring, int, int>;
    // Face, device raster height, layout raster height, weight.
    using TableKey = std::tuple<std::wstring, int, int, int>;

    // The cached glyphs of one face, raster heights and weight. The cells are
    // rasterised at the device size the text is drawn at, so they stay whole
    // at any scale; the advances come from a raster of the text at twice its
    // logical size, so layout is the same at every scale. A text run resolves
    // its table once, so looking up a character keys on the code point alone.
    struct GlyphTable {
        int pixel_height = 0;
        int layout_height = 0;
        int weight = 0;
        std::unordered_map<unsigned, Glyph> by_code_point;
    };

    HGLRC context = nullptr;
    float pixel_scale = 1;   // device pixels per logical unit, down
    float pixel_scale_x = 1; // and across
    std::string face = "Segoe UI";
    HDC font_dc = nullptr;
    std::map<FontKey, HFONT, std::less<>> fonts;
    std::map<TableKey, GlyphTable, std::less<>> glyphs; // the glyph cache, by font
    std::size_t glyph_count = 0;                        // over every table
    std::vector<unsigned> atlases;
    std::size_t atlas_in_use = 0; // the atlas being filled
    int shelf_x = 0;
    int shelf_y = 0;
    int shelf_height = 0;
    std::wstring units; // UTF-16 of the text being laid out, reused across calls

    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The table of the current face for text of this size and weight.
    GlyphTable& glyph_table(float size, int weight);
    Glyph glyph(GlyphTable& table, unsigned code_point);
    HFONT font(int pixel_height, int weight);
    // Empties the cache when it is half full, so that every frame has room
    // for its glyphs however often the scale changes. Only between frames:
    // the cells of recorded glyphs are reused.
    void make_room();

private:
    std::wstring_view face_key();
    Glyph rasterise(unsigned code_point, const GlyphTable& table);
    void reserve_cell(int width, int height);
    void add_atlas();

    std::string converted_face; // the face that wide_face was made from
    std::wstring wide_face;
};

namespace detail {
// Throws the backend's pending error text, or "OpenGL error <code>".
void gpu_error();
// Raster height of a text of this size: rounded, at least 1.
int raster_pixels(float pixel_scale, float size);
// Raster pixels per logical unit of the raster whose advances lay text out.
constexpr float layout_scale = 2;
} // namespace detail

} // namespace veyra::ui
