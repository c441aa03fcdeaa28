// Geometry, colour mixing and the theme: presets, validation and its order.
#include "core/color.hpp"
#include "core/geometry.hpp"
#include "core/theme.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

using namespace veyra::ui;

namespace {

// Used for the non-finite cases that validate, mix, contains and intersect must handle.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// The message of the std::invalid_argument that validate throws, or "" when it passes.
std::string validation_error(const Theme& theme) {
    // Only std::invalid_argument is caught; any other exception escapes and fails the calling
    // test.
    try {
        theme.validate();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "";
}

// ---- presets -------------------------------------------------------------

struct ColorRow {
    const char* name;
    // A pointer to member lets one table row name a colour field and check it on every preset.
    unsigned Theme::*member;
    unsigned dark;
    unsigned light;
};

// Expected ARGB values per role, dark presets first; the top byte is alpha, as the Mix cases show
// by blending it.
const ColorRow color_rows[] = {
    {"text", &Theme::text, 0xFFF0F0F0, 0xFF202020},
    {"text_muted", &Theme::text_muted, 0xFFBCBCBC, 0xFF606060},
    {"accent", &Theme::accent, 0xFFE6E6E6, 0xFF222222},
    {"on_accent", &Theme::on_accent, 0xFF171717, 0xFFF4F4F4},
    {"surface", &Theme::surface, 0xFF171717, 0xFFFAFAFA},
    {"track", &Theme::track, 0x38777777, 0x28777777},
    {"hover", &Theme::hover, 0x24FFFFFF, 0x16000000},
    {"separator", &Theme::separator, 0x247C7C7C, 0x264B4B4B},
    {"selection", &Theme::selection, 0x8AE0E0E0, 0x99383838},
    {"background", &Theme::background, 0xFF151515, 0xFFDDDDDD},
    {"background_accent", &Theme::background_accent, 0xFF434343, 0xFFFAFAFA},
    {"highlight", &Theme::highlight, 0xFFFFFFFF, 0xFFFFFFFF},
    {"shadow", &Theme::shadow, 0xFF000000, 0xFF000000},
};

TEST(ThemePresets, PalettesMatchTheirRoles) {
    // The default theme, liquid and normal must share the dark palette row for row.
    const Theme dark_themes[] = {Theme{}, Theme::liquid(), Theme::normal()};
    const Theme light = Theme::light();
    for (const ColorRow& row : color_rows) {
        for (const Theme& theme : dark_themes)
            EXPECT_EQ(theme.*row.member, row.dark) << row.name;
        EXPECT_EQ(light.*row.member, row.light) << row.name;
    }
}

struct SizeRow {
    const char* name;
    // Each row checks the same member on all four presets.
    float Theme::*member;
    float standard; // the default-constructed theme
    float liquid;
    float normal;
    float light;
};

// Liquid and normal have no blur or sigma, normal also drops refraction, shine and dispersion and
// has full tint; light matches the default except for a tint of 0.26.
const SizeRow size_rows[] = {
    {"radius", &Theme::radius, 9, 9, 9, 9},
    {"panel_radius", &Theme::panel_radius, 18, 18, 18, 18},
    {"font_size", &Theme::font_size, 14, 14, 14, 14},
    {"blur", &Theme::blur, 0.98f, 0, 0, 0.98f},
    {"sigma", &Theme::sigma, 18, 0, 0, 18},
    {"refraction", &Theme::refraction, 10, 30, 0, 10},
    {"shine", &Theme::shine, 0.82f, 1, 0, 0.82f},
    {"dispersion", &Theme::dispersion, 0.85f, 1.2f, 0, 0.85f},
    {"tint", &Theme::tint, 0.2f, 0, 1, 0.26f},
    {"surface_opacity", &Theme::surface_opacity, 1, 1, 1, 1},
    {"text_contrast", &Theme::text_contrast, 1.05f, 1.05f, 1.05f, 1.05f},
    {"corner_smoothing", &Theme::corner_smoothing, 0.55f, 0.55f, 0.55f, 0.55f},
};

TEST(ThemePresets, SizesAndMaterialMatchTheTable) {
    const Theme standard, liquid = Theme::liquid(), normal = Theme::normal(),
                          light = Theme::light();
    for (const SizeRow& row : size_rows) {
        EXPECT_EQ(standard.*row.member, row.standard) << row.name;
        EXPECT_EQ(liquid.*row.member, row.liquid) << row.name;
        EXPECT_EQ(normal.*row.member, row.normal) << row.name;
        EXPECT_EQ(light.*row.member, row.light) << row.name;
    }
}

// Besides their fixed switches and font, every preset must also pass validate.
TEST(ThemePresets, SwitchesAndFont) {
    const struct {
        Theme theme;
        bool dark;
    } presets[] = {
        {Theme{}, true}, {Theme::liquid(), true}, {Theme::normal(), true}, {Theme::light(), false}};
    for (const auto& [theme, dark] : presets) {
        EXPECT_EQ(theme.dark, dark);
        EXPECT_TRUE(theme.bezier_corners);
        EXPECT_EQ(theme.antialiasing, Antialiasing::high);
        EXPECT_EQ(theme.font, "Segoe UI");
        EXPECT_EQ(validation_error(theme), "");
    }
}

// ---- validation ----------------------------------------------------------

struct Bound {
    const char* name;
    float Theme::*member;
    float low;
    float high;
};

// In the order validate reports them.
const Bound bounds[] = {
    {"blur", &Theme::blur, 0, 1},
    {"sigma", &Theme::sigma, 0, 32},
    {"refraction", &Theme::refraction, 0, 30},
    {"shine", &Theme::shine, 0, 1.5f},
    {"dispersion", &Theme::dispersion, 0, 2},
    {"tint", &Theme::tint, 0, 1},
    {"surface_opacity", &Theme::surface_opacity, 0, 1},
    {"text_contrast", &Theme::text_contrast, 0.5f, 2},
    {"corner_smoothing", &Theme::corner_smoothing, 0, 1},
    {"radius", &Theme::radius, 0, 4096},
    {"panel_radius", &Theme::panel_radius, 0, 4096},
    {"font_size", &Theme::font_size, 1, 256},
};

// Each value starts from a default theme so that only the member under test sits on its bound; a
// failure there would name that member.
TEST(ThemeValidate, BothBoundsAreInclusive) {
    for (const Bound& bound : bounds) {
        for (float value : {bound.low, bound.high}) {
            Theme theme;
            theme.*bound.member = value;
            EXPECT_EQ(validation_error(theme), "") << bound.name << " = " << value;
        }
    }
}

// std::nextafter gives the nearest float just past each bound. Each rejection, including NaN and
// both infinities, must report exactly the member's name as the message.
TEST(ThemeValidate, RejectsJustOutsideAndNonFinite) {
    for (const Bound& bound : bounds) {
        const float rejected[] = {std::nextafter(bound.low, -inf), std::nextafter(bound.high, inf),
                                  nan, inf, -inf};
        for (float value : rejected) {
            Theme theme;
            theme.*bound.member = value;
            EXPECT_EQ(validation_error(theme), bound.name) << bound.name << " = " << value;
        }
    }
}

// Negative zero compares equal to zero, so a lower bound of zero must accept it.
TEST(ThemeValidate, NegativeZeroPassesALowerBoundOfZero) {
    for (const Bound& bound : bounds) {
        if (bound.low != 0)
            continue;
        Theme theme;
        theme.*bound.member = -0.0f;
        EXPECT_EQ(validation_error(theme), "") << bound.name;
    }
}

// Antialiasing{2} is the largest value accepted. A value with the top bit set would be negative if
// read as a signed int, so rejecting 0x80000000 shows the check treats the value as unsigned.
TEST(ThemeValidate, AntialiasingBelowThreeAsUnsigned) {
    Theme theme;
    theme.antialiasing = Antialiasing{2};
    EXPECT_EQ(validation_error(theme), "");
    for (std::uint32_t bad : {3u, 0x80000000u, 0xFFFFFFFFu}) {
        theme.antialiasing = Antialiasing{bad};
        EXPECT_EQ(validation_error(theme), "antialiasing") << bad;
    }
}

// Breaks every member at once; repairing the reported one must reveal the next.
TEST(ThemeValidate, ReportsOnlyTheFirstFailureInOrder) {
    // Every bounded member is NaN and antialiasing is out of range, so validate has twelve plus
    // one failures to choose from.
    Theme theme;
    for (const Bound& bound : bounds)
        theme.*bound.member = nan;
    theme.antialiasing = Antialiasing{3};

    // Each report must be the next member in table order; setting it to its low bound clears it
    // and exposes the following one.
    for (const Bound& bound : bounds) {
        EXPECT_EQ(validation_error(theme), bound.name);
        theme.*bound.member = bound.low;
    }
    // Antialiasing is checked only after every bounded member.
    EXPECT_EQ(validation_error(theme), "antialiasing");
    theme.antialiasing = Antialiasing::off;
    EXPECT_EQ(validation_error(theme), "");
}

// A zero surface colour, both switches off and an empty font name still pass, so validate looks at
// none of them.
TEST(ThemeValidate, IgnoresColoursSwitchesAndFont) {
    Theme theme;
    theme.surface = 0;
    theme.dark = false;
    theme.bezier_corners = false;
    theme.font.clear();
    EXPECT_EQ(validation_error(theme), "");
}

// ---- mix -----------------------------------------------------------------

struct MixCase {
    unsigned a;
    unsigned b;
    float t;
    unsigned expected;
};

// Each byte is blended on its own as a + (b - a) * t and rounded half away from zero. Black to
// white at 0.5 gives 127.5, so 128 or 0x80 per channel. The 0x01030507 case at 0.25 gives 0.25,
// 0.75, 1.25 and 1.75, which round to 0, 1, 1 and 2, or 0x00010102. The 0x10 to 0x50 channel at
// 0.25 moves 0x10, to 0x20, with no carry into its neighbours.
TEST(Mix, BlendsEveryByteWithRoundingHalfAwayFromZero) {
    const MixCase cases[] = {
        {0xFF000000, 0xFFFFFFFF, 0.5f, 0xFF808080},  // 127.5 rounds up
        {0x00000000, 0xFF000000, 0.5f, 0x80000000},  // alpha blends too
        {0x12345678, 0x9ABCDEF0, 0.0f, 0x12345678},  // t = 0 is a exactly
        {0x12345678, 0x9ABCDEF0, 1.0f, 0x9ABCDEF0},  // t = 1 is b exactly
        {0x12345678, 0x9ABCDEF0, -0.0f, 0x12345678}, // negative zero is 0
        {0x10203040, 0x50607080, 0.25f, 0x20304050}, // channels stay apart
        {0x00000000, 0x01030507, 0.25f, 0x00010102}, // 0.25, 0.75, 1.25, 1.75
        {0xFFFFFFFF, 0x00000000, 0.5f, 0x80808080},
    };
    for (const MixCase& c : cases)
        EXPECT_EQ(mix(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b << " t=" << c.t;
}

// t must be finite and within 0 to 1 inclusive; even -1e-7 is refused. A call that returns instead
// of throwing is recorded as a failure, and each throw must carry the message "Color
// interpolation".
TEST(Mix, RejectsOutOfRangeAndNonFiniteT) {
    for (float t : {1.0001f, -0.5f, -1e-7f, nan, inf, -inf}) {
        try {
            mix(0xFF000000, 0xFFFFFFFF, t);
            ADD_FAILURE() << "t = " << t << " accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Color interpolation");
        }
    }
}

// ---- Rect ----------------------------------------------------------------

struct ContainsCase {
    Rect rect;
    Vec2 point;
    bool inside;
};

// A point is inside when x <= px < x + w and likewise for y, so the left and top edges belong to
// the rectangle and the right and bottom do not. NaN coordinates fail every comparison and are
// outside. At x = 2^24 the float sum x + 1 rounds back to 2^24, so the right edge equals the left
// and even the left edge point is out.
TEST(RectContains, IsHalfOpen) {
    const Rect square{0, 0, 10, 10};
    const ContainsCase cases[] = {
        {square, {0, 0}, true},
        {square, {9.5f, 9.5f}, true},
        {square, {10, 5}, false},
        {square, {5, 10}, false},
        {square, {-0.001f, 5}, false},
        {square, {nan, 5}, false},
        {square, {5, nan}, false},
        {{0, 0, 0, 10}, {0, 5}, false}, // zero width holds nothing
        {{0, 0, 10, 0}, {5, 0}, false},
        // The right edge is summed in float: 2^24 + 1 rounds back to 2^24.
        {{16777216, 0, 1, 10}, {16777216, 5}, false},
    };
    for (const ContainsCase& c : cases)
        EXPECT_EQ(c.rect.contains(c.point), c.inside)
            << "(" << c.point.x << ", " << c.point.y << ") in (" << c.rect.x << ", " << c.rect.y
            << ", " << c.rect.w << ", " << c.rect.h << ")";
}

struct IntersectCase {
    const char* name;
    Rect a;
    Rect b;
    Rect expected;
};

// The result starts at the larger origin and ends at the smaller far edge, with a negative size
// clamped to zero. Disjoint: x = max(0, 20) = 20, the far edge is min(10, 25) = 10, so the width
// 10 - 20 becomes 0. Negative size: the far edge of b is 5 - 20 = -15, again clamped to a width of
// 0, while the height is min(10, 8) - 5 = 3.
TEST(RectIntersect, ClampsSizesAtZero) {
    const IntersectCase cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 12, 12}, {5, 5, 5, 5}},
        {"inside", {0, 0, 100, 100}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"disjoint", {0, 0, 10, 10}, {20, 30, 5, 5}, {20, 30, 0, 0}},
        {"touching", {0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
        {"negative size", {0, 0, 10, 10}, {5, 5, -20, 3}, {5, 5, 0, 3}},
        {"NaN size", {0, 0, nan, 10}, {0, 0, nan, 10}, {0, 0, 0, 10}},
    };
    for (const IntersectCase& c : cases) {
        // Both orders are checked, so the result must not depend on which rectangle calls
        // intersect.
        for (const auto& [first, second] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
            const Rect r = first.intersect(second);
            // Exact comparisons per field, so a NaN result would fail rather than pass.
            EXPECT_EQ(r.x, c.expected.x) << c.name;
            EXPECT_EQ(r.y, c.expected.y) << c.name;
            EXPECT_EQ(r.w, c.expected.w) << c.name;
            EXPECT_EQ(r.h, c.expected.h) << c.name;
        }
    }
}

} // namespace
