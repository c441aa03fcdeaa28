#pragma once

// Private state of Renderer: the font DC, the fonts and the glyph atlases.

#include "native/renderer.hpp"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace veyra::ui {

struct Renderer::Impl {
    struct Glyph {
        unsigned texture = 0;
        int x = 0; // cell in its atlas, atlas pixels
        int y = 0;
        int width = 0;
        int height = 0;
        float advance = 0;    // pixels of the layout raster
        std::size_t page = 0; // index of its atlas in `atlases`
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

    // What an atlas holds and when it was last drawn from. A full cache makes
    // room by emptying a whole atlas, the least recently drawn from, so the
    // cells left in the others stay packed as they were.
    struct AtlasUse {
        std::uint64_t last_frame = 0; // the frame that last looked up one of its glyphs
        std::vector<std::pair<GlyphTable*, unsigned>> glyphs; // table and code point
    };

    HGLRC context = nullptr;
    float pixel_scale = 1;   // device pixels per logical unit, down
    float pixel_scale_x = 1; // and across
    std::string face = "Segoe UI";
    HDC font_dc = nullptr;
    std::map<FontKey, HFONT, std::less<>> fonts;
    std::map<TableKey, GlyphTable, std::less<>> glyphs; // the glyph cache, by font
    std::size_t glyph_count = 0;                        // over every table
    std::vector<unsigned> atlases;                      // texture names
    std::vector<AtlasUse> uses;                         // by atlas, as `atlases`
    std::vector<std::size_t> empty; // emptied atlases, filled again before new ones are made
    std::size_t atlas_in_use = 0;   // the atlas being filled
    std::uint64_t frame = 1;        // counts the calls of make_room
    bool fonts_unused = false;      // an atlas was emptied: some fonts may serve nothing now
    int shelf_x = 0;
    int shelf_y = 0;
    int shelf_height = 0;
    std::wstring units; // UTF-16 of the text being laid out, reused across calls
    // Held by the renderer alone: its offscreen targets see it expire.
    std::shared_ptr<void> alive = std::make_shared<char>();

    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The table of the current face for text of this size and weight.
    GlyphTable& glyph_table(float size, int weight);
    Glyph glyph(GlyphTable& table, unsigned code_point);
    HFONT font(int pixel_height, int weight);
    // Starts a frame: from now on, glyphs drawn before it may give up their
    // cells when the cache is full, least recently drawn first. Only between
    // frames: the cells of the glyphs a frame records must stay as they are.
    void make_room();

private:
    std::wstring_view face_key();
    Glyph rasterise(unsigned code_point, const GlyphTable& table);
    void reserve_cell(int width, int height);
    void next_atlas();
    void add_atlas();
    // Empties the least recently drawn from of the atlases that hold glyphs
    // and that this frame has not drawn from; false when there is none.
    bool empty_least_recent();
    void empty_atlas(std::size_t atlas);
    // Drops the tables left without glyphs and the fonts no table uses.
    void drop_unused_fonts();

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
