// GDI glyph rasterisation and shelf packing into shared atlas textures.
#include "native/gpu/backend.hpp"
#include "native/renderer_impl.hpp"
#include "native/wide.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace veyra::ui {

namespace {

// The largest text extent or font height, in pixels, that rasterise accepts before adding the cell
// margins; a larger glyph throws length_error.
constexpr int max_extent = 2040;

// Puts back the DC's font on every exit.
class FontSelection {
public:
    // Selects the font on construction and keeps what the DC held, so an exception from a later
    // GDI call still restores it.
    FontSelection(HDC dc, HFONT font) : dc_(dc), previous_(SelectObject(dc, font)) {}
    ~FontSelection() { SelectObject(dc_, previous_); }
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Below 0x10000 a code point is one unit, otherwise a surrogate pair; e.g. U+1F600 gives offset
// 0xF600, then units D83D and DE00.
int utf16_units(unsigned code_point, wchar_t (&units)[2]) {
    if (code_point < 0x10000) {
        units[0] = static_cast<wchar_t>(code_point);
        return 1;
    }
    const unsigned offset = code_point - 0x10000;
    units[0] = static_cast<wchar_t>(0xD800 + (offset >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
    return 2;
}

// GDI draws white text with its antialiased coverage in the colour channels;
// the atlas keeps white with that coverage as alpha.
std::vector<std::uint8_t> coverage_to_rgba(const std::uint8_t* bgra, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
        // Coverage is the largest of blue, green and red, so a pixel touched in any channel keeps
        // some alpha.
        rgba[i + 3] = std::max({bgra[i], bgra[i + 1], bgra[i + 2]});
    }
    return rgba;
}

// The cell's drawn pixels: every one with some coverage.
void find_ink(Renderer::Impl::Glyph& glyph, const std::vector<std::uint8_t>& rgba) {
    // Starts from an inverted box; with no inked pixel, right stays at or below left and the
    // glyph's ink bounds are left as they were.
    int left = glyph.width;
    int top = glyph.height;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (rgba[(static_cast<std::size_t>(y) * glyph.width + x) * 4 + 3] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right > left) {
        glyph.ink_left = left;
        glyph.ink_top = top;
        glyph.ink_right = right;
        glyph.ink_bottom = bottom;
    }
}

} // namespace

// Device pixels for a size at a scale, rounded; e.g. scale 1.5 and size 13 give 19.5, rounded to
// 20. Results below 1 become 1, and the result is capped at 2^24.
int detail::raster_pixels(float pixel_scale, float size) {
    const float rounded = std::round(pixel_scale * size);
    // Written so that NaN lands on 1 and no value overflows the conversion.
    if (!(rounded >= 1.0f))
        return 1;
    return static_cast<int>(std::min(rounded, 16777216.0f));
}

// The cached fonts and the memory DC are GDI objects owned here.
Renderer::Impl::~Impl() {
    for (const auto& entry : fonts)
        DeleteObject(entry.second);
    if (font_dc)
        DeleteDC(font_dc);
}

void Renderer::Impl::make_room() {
    // Advancing frame makes glyphs drawn before now evictable; fonts are dropped only after an
    // eviction has set fonts_unused.
    ++frame;
    if (fonts_unused) {
        drop_unused_fonts();
        fonts_unused = false;
    }
}

bool Renderer::Impl::empty_least_recent() {
    // atlases.size() stands for none found. Only an atlas holding glyphs and last used before this
    // frame qualifies, so nothing drawn this frame is evicted; the smallest last_frame wins.
    std::size_t oldest = atlases.size();
    for (std::size_t atlas = 0; atlas < uses.size(); ++atlas) {
        const AtlasUse& use = uses[atlas];
        if (!use.glyphs.empty() && use.last_frame < frame &&
            (oldest == atlases.size() || use.last_frame < uses[oldest].last_frame))
            oldest = atlas;
    }
    if (oldest == atlases.size())
        return false;
    empty_atlas(oldest);
    return true;
}

void Renderer::Impl::empty_atlas(std::size_t atlas) {
    AtlasUse& use = uses[atlas];
    // Each recorded table and code point pair removes its glyph from that table, so a later lookup
    // rasterises it again.
    for (const auto& [table, code_point] : use.glyphs)
        table->by_code_point.erase(code_point);
    glyph_count -= use.glyphs.size();
    use.glyphs.clear();
    fonts_unused = true;
    // The atlas being filled restarts its shelves in place; any other goes on the empty list for
    // next_atlas to reuse.
    if (atlas == atlas_in_use) {
        shelf_x = 0;
        shelf_y = 0;
        shelf_height = 0;
    } else {
        empty.push_back(atlas);
    }
}

void Renderer::Impl::drop_unused_fonts() {
    // Tables left without glyphs go first; then a font survives only if a remaining table of its
    // face and weight uses its height as pixel or layout height.
    std::erase_if(glyphs, [](const auto& entry) { return entry.second.by_code_point.empty(); });
    std::erase_if(fonts, [this](const auto& entry) {
        const auto& [face_name, height, weight] = entry.first;
        const bool used = std::any_of(glyphs.begin(), glyphs.end(), [&](const auto& table) {
            const GlyphTable& t = table.second;
            return std::get<0>(table.first) == face_name && t.weight == weight &&
                   (t.pixel_height == height || t.layout_height == height);
        });
        if (!used)
            DeleteObject(entry.second);
        return !used;
    });
}

std::wstring_view Renderer::Impl::face_key() {
    // Converts face only when it changed, so the returned view of wide_face stays valid until the
    // next change.
    if (face != converted_face || wide_face.empty()) {
        wide_face = detail::wide(face);
        converted_face = face;
    }
    return wide_face;
}

HFONT Renderer::Impl::font(int pixel_height, int weight) {
    const std::wstring_view name = face_key();
    const auto key = std::make_tuple(name, pixel_height, weight);
    if (const auto found = fonts.find(key); found != fonts.end())
        return found->second;
    const std::wstring face_name(name);
    // A negative height asks GDI for a character height of pixel_height, without internal leading,
    // rather than a cell height.
    const HFONT created = CreateFontW(
        -pixel_height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face_name.c_str());
    if (!created)
        detail::win_error("CreateFont");
    fonts.emplace(FontKey{face_name, pixel_height, weight}, created);
    return created;
}

Renderer::Impl::GlyphTable& Renderer::Impl::glyph_table(float size, int weight) {
    // Both heights key the table: pixel_height sizes the bitmap at the renderer's scale, and
    // layout_height measures the advance at layout_scale.
    const int pixel_height = detail::raster_pixels(pixel_scale, size);
    const int layout_height = detail::raster_pixels(detail::layout_scale, size);
    const auto key = std::make_tuple(face_key(), pixel_height, layout_height, weight);
    if (const auto found = glyphs.find(key); found != glyphs.end())
        return found->second;
    GlyphTable table;
    table.pixel_height = pixel_height;
    table.layout_height = layout_height;
    table.weight = weight;
    return glyphs
        .emplace(TableKey{std::wstring(std::get<0>(key)), pixel_height, layout_height, weight},
                 table)
        .first->second;
}

Renderer::Impl::Glyph Renderer::Impl::glyph(GlyphTable& table, unsigned code_point) {
    if (const auto found = table.by_code_point.find(code_point);
        found != table.by_code_point.end()) {
        // A hit marks its atlas as used this frame, which keeps it from eviction.
        uses[found->second.page].last_frame = frame;
        return found->second;
    }
    // A full cache makes room from what this frame has not drawn from.
    if (glyph_count >= max_glyphs && !empty_least_recent())
        throw std::length_error(
            "Glyph cache limit; recreate renderer after large font/size changes");
    // rasterise may move to another atlas, so the use record is looked up from made.page
    // afterwards.
    const Glyph made = rasterise(code_point, table);
    table.by_code_point.emplace(code_point, made);
    AtlasUse& use = uses[made.page];
    use.glyphs.emplace_back(&table, code_point);
    use.last_frame = frame;
    ++glyph_count;
    return made;
}

Renderer::Impl::Glyph Renderer::Impl::rasterise(unsigned code_point, const GlyphTable& table) {
    wchar_t units[2];
    const int count = utf16_units(code_point, units);
    const HFONT chosen = font(table.pixel_height, table.weight);
    SIZE layout_extent{};
    // When the heights differ, the advance is measured with the layout-height font, while the
    // bitmap comes from the pixel-height font.
    if (table.layout_height != table.pixel_height) {
        const FontSelection selection(font_dc, font(table.layout_height, table.weight));
        GetTextExtentPoint32W(font_dc, units, count, &layout_extent);
    }

    std::vector<std::uint8_t> cell;
    int width = 0;
    int height = 0;
    SIZE extent{};
    {
        const FontSelection selection(font_dc, chosen);
        TEXTMETRICW metrics{};
        GetTextExtentPoint32W(font_dc, units, count, &extent);
        GetTextMetricsW(font_dc, &metrics);
        if (extent.cx > max_extent || metrics.tmHeight > max_extent)
            throw std::length_error("Glyph exceeds atlas");
        // The cell is the extent and font height, each at least 1, plus cell_margin on every side;
        // e.g. extent 9 and height 16 with a margin of 1 give an 11 x 18 cell.
        width = std::max<int>(extent.cx, 1) + 2 * cell_margin;
        height = std::max<int>(metrics.tmHeight, 1) + 2 * cell_margin;

        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(font_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap || !bits)
            detail::win_error("Create glyph bitmap");
        const HGDIOBJ previous_bitmap = SelectObject(font_dc, bitmap);
        // The bits are zeroed so that only TextOutW leaves coverage; GdiFlush then makes GDI
        // finish drawing before the bits are read.
        std::memset(bits, 0, static_cast<std::size_t>(width) * height * 4);
        SetTextColor(font_dc, RGB(255, 255, 255));
        SetBkMode(font_dc, TRANSPARENT);
        TextOutW(font_dc, cell_margin, cell_margin, units, count);
        GdiFlush();
        cell = coverage_to_rgba(static_cast<const std::uint8_t*>(bits), width, height);
        // The previous bitmap goes back first, because GDI does not delete a bitmap still selected
        // into a DC.
        SelectObject(font_dc, previous_bitmap);
        DeleteObject(bitmap);
    }
    if (table.layout_height == table.pixel_height)
        layout_extent = extent;

    // reserve_cell may switch atlases, so the glyph takes atlas_in_use and the shelf cursor only
    // after it.
    reserve_cell(width, height);
    Glyph made{atlases[atlas_in_use],
               shelf_x,
               shelf_y,
               width,
               height,
               static_cast<float>(layout_extent.cx),
               atlas_in_use};
    find_ink(made, cell);
    vb_upload(made.texture, made.x, made.y, width, height, cell.data(), cell.size());
    detail::gpu_error();
    // The cursor moves past the cell, and the shelf takes the height of its tallest cell.
    shelf_x += width;
    shelf_height = std::max(shelf_height, height);
    return made;
}

// Moves the packing cursor to a place where a cell of this size fits.
void Renderer::Impl::reserve_cell(int width, int height) {
    // The first use creates the first atlas; a cell too wide for the rest of the shelf starts a
    // shelf below, and one too tall for the rest of the atlas moves to another atlas.
    if (atlases.empty())
        add_atlas();
    if (shelf_x + width > atlas_size) {
        shelf_x = 0;
        shelf_y += shelf_height;
        shelf_height = 0;
    }
    if (shelf_y + height > atlas_size) {
        next_atlas();
        shelf_x = 0;
        shelf_y = 0;
        shelf_height = 0;
    }
}

// Moves on to an emptied atlas, a new one, or at the limit the least recently
// drawn from that this frame has not drawn from.
void Renderer::Impl::next_atlas() {
    // At the limit with no atlas empty, eviction is the only way on; when every atlas was drawn
    // from this frame, the limit throws.
    if (empty.empty() && atlases.size() >= max_atlases && !empty_least_recent())
        throw std::length_error("16 font atlas limit");
    if (!empty.empty()) {
        atlas_in_use = empty.back();
        empty.pop_back();
    } else if (atlases.size() < max_atlases) {
        add_atlas();
        atlas_in_use = atlases.size() - 1;
    }
    // Otherwise the atlas emptied was the one being filled: it is filled again.
}

void Renderer::Impl::add_atlas() {
    const unsigned texture = vb_texture(atlas_size, atlas_size);
    // A failed creation keeps no name, so later glyphs do not pack into texture 0.
    if (texture != 0) {
        // atlases and uses grow together, so an atlas index is valid in both.
        atlases.push_back(texture);
        uses.emplace_back();
    }
    detail::gpu_error();
    if (texture == 0)
        throw std::runtime_error("Invalid texture creation");
}

} // namespace veyra::ui
