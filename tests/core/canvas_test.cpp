// The canvas: exact command slots, limits, the clip stack, argument checks and
// the text hook.
#include "core/canvas.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using namespace veyra::ui;

namespace {

// NaN and infinity are fed to every float argument below, so each check must reject non-finite
// values as well as values outside its range.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
// All four bytes are 0xFF, so put_color turns this into 1, 1, 1, 1 in the four colour slots.
constexpr unsigned white = 0xFFFFFFFF;

// ---- helpers -------------------------------------------------------------

using Slots = std::array<float, 64>;

// Reinterprets the command as a flat run of floats, so the tests can check slot positions instead
// of field names. sizeof(Command) must not exceed the array's 64 floats (256 bytes).
Slots slots_of(const Command& command) {
    Slots slots;
    std::memcpy(slots.data(), &command, sizeof command);
    return slots;
}

// The slots a command should hold, zero wherever nothing is written.
class Expected {
public:
    // Slots every recorded command gets: 0 kind, 1 to 4 rectangle, 6 to 9 colour as RGBA, 18 to 21
    // clip, 27 antialiasing, 45 text contrast. Every other slot stays zero until a builder method
    // writes it.
    Expected(float kind, Rect rect, unsigned color, Rect clip, float antialiasing, float contrast) {
        slots_[0] = kind;
        put(1, {rect.x, rect.y, rect.w, rect.h});
        put_color(6, color);
        put(18, {clip.x, clip.y, clip.w, clip.h});
        slots_[27] = antialiasing;
        slots_[45] = contrast;
    }

    // Overwrites one slot and returns *this, so a case can chain per-kind extras such as stroke
    // thickness at slot 10.
    Expected& at(int slot, float value) {
        slots_[slot] = value;
        return *this;
    }

    // The rounding block: radius at 5, the same radius for all four corners at 28 to 31, the same
    // handle at 32 to 35, and the bezier flag at 44.
    Expected& rounding(float radius, float handle, float bezier) {
        slots_[5] = radius;
        put(28, {radius, radius, radius, radius});
        put(32, {handle, handle, handle, handle});
        slots_[44] = bezier;
        return *this;
    }

    // Writes the values into consecutive slots starting at first; the caller keeps first plus the
    // value count within 64.
    Expected& put(int first, std::initializer_list<float> values) {
        for (float value : values)
            slots_[first++] = value;
        return *this;
    }

    // R, G, B, A, each byte over 255.
    Expected& put_color(int first, unsigned argb) {
        // Reorders ARGB into R, G, B, A; for 0x80FF4020 that gives 255/255 = 1, 64/255, 32/255 and
        // 128/255.
        return put(first, {byte(argb, 16), byte(argb, 8), byte(argb, 0), byte(argb, 24)});
    }

    const Slots& slots() const { return slots_; }

private:
    // Shift 24 picks alpha, 16 red, 8 green and 0 blue.
    static float byte(unsigned argb, int shift) {
        return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f;
    }

    // Value-initialised to zeros, which is what makes unwritten slots compare equal to zero.
    Slots slots_{};
};

// Compares all 64 slots exactly. EXPECT rather than ASSERT lets one case report every wrong slot,
// each tagged with the case name and slot index.
void expect_slots(const Command& command, const Expected& expected, const std::string& name) {
    const Slots actual = slots_of(command);
    for (int slot = 0; slot < 64; ++slot)
        EXPECT_EQ(actual[slot], expected.slots()[slot]) << name << ", slot " << slot;
}

// The three exception types the canvas is expected to throw; expect_failure maps each to its
// typeid.
enum class Error { invalid_argument, length_error, logic_error };

// Readable name for failure messages only. The return after the switch covers a value outside the
// three enumerators.
const char* error_name(Error error) {
    switch (error) {
    case Error::invalid_argument:
        return "std::invalid_argument";
    case Error::length_error:
        return "std::length_error";
    case Error::logic_error:
        return "std::logic_error";
    }
    return "?";
}

// Requires exactly this exception type (length_error is also a logic_error).
template <typename Action>
void expect_failure(Action&& action, Error error, const std::string& message,
                    const std::string& name) {
    // Points at the exact type_info to compare against; set by the switch below.
    const std::type_info* expected = nullptr;
    switch (error) {
    case Error::invalid_argument:
        expected = &typeid(std::invalid_argument);
        break;
    case Error::length_error:
        expected = &typeid(std::length_error);
        break;
    case Error::logic_error:
        expected = &typeid(std::logic_error);
        break;
    }
    // Runs the action once. Exceptions not derived from std::exception are not caught here and
    // reach gtest.
    try {
        action();
    } catch (const std::exception& thrown) {
        // typeid on a polymorphic reference yields the dynamic type, so a std::length_error does
        // not pass where std::logic_error is expected, and the reverse fails too.
        EXPECT_TRUE(typeid(thrown) == *expected)
            << name << ": threw " << typeid(thrown).name() << ", expected " << error_name(error);
        // what() must match character for character, so the message texts in the cases are part of
        // the contract.
        EXPECT_EQ(std::string(thrown.what()), message) << name;
        // Returning here keeps ADD_FAILURE for the case where the action completed without
        // throwing.
        return;
    }
    ADD_FAILURE() << name << ": nothing thrown, expected \"" << message << "\"";
}

// Exact float equality, field by field; every value compared here is exactly representable.
void expect_rect(Rect actual, Rect expected, const std::string& name) {
    EXPECT_EQ(actual.x, expected.x) << name;
    EXPECT_EQ(actual.y, expected.y) << name;
    EXPECT_EQ(actual.w, expected.w) << name;
    EXPECT_EQ(actual.h, expected.h) << name;
}

// Reads the command's clip array back as a Rect, in x, y, w, h order.
Rect clip_slots(const Command& command) {
    return {command.clip[0], command.clip[1], command.clip[2], command.clip[3]};
}

// The clip rectangle begin(640, 480, ...) sets: the whole frame at the origin.
const Rect full{0, 0, 640, 480};

// A canvas in a 640 x 480 frame on the default theme.
Canvas begun() {
    // Returned by value, so each caller gets its own freshly begun canvas with no commands and an
    // empty clip stack.
    Canvas canvas;
    canvas.begin(640, 480, Theme{});
    return canvas;
}

class CanvasTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each TEST_F, so every test starts from an untouched 640 x 480
    // canvas.
    Canvas canvas = begun();
};

// ---- slot layout ---------------------------------------------------------

struct LayoutCase {
    const char* name;
    std::function<void(Canvas&)> record;
    Expected expected; // of the last command recorded
};

TEST(CanvasLayout, EveryKindWritesExactlyItsSlots) {
    // Distinct values everywhere so that a slot mix-up shows.
    Theme frame_theme;
    // With analytic antialiasing the expected antialiasing slot is 1; the glass case below, whose
    // theme turns antialiasing off, expects 0.
    frame_theme.antialiasing = Antialiasing::analytic;
    frame_theme.text_contrast = 1.5f;
    frame_theme.corner_smoothing = 0;
    // Zero smoothing gives the plain circular-arc handle; CornerRounding shows handle = smoothing
    // × 0.44771525 + 0.5522848.
    const float frame_handle = 0.5522848f;
    const float aa = 1;
    const float contrast = 1.5f;
    // Set with clip() before each recording, so every command's clip slots must hold it unless a
    // push or pop changes it.
    const Rect clip{5, 6, 300, 200};

    Theme glass_theme;
    // The surface colour's RGB is kept and its alpha replaced by surface_opacity × 255, so the
    // expected glass colour is 0x80223344.
    glass_theme.surface = 0x11223344;
    glass_theme.surface_opacity = 0.5f; // alpha 127.5 rounds to 128
    glass_theme.blur = 0.25f;
    glass_theme.refraction = 7;
    glass_theme.shine = 1.25f;
    glass_theme.tint = 0.75f;
    glass_theme.dispersion = 1.5f;
    glass_theme.antialiasing = Antialiasing::off;
    glass_theme.corner_smoothing = 1;
    glass_theme.bezier_corners = false;
    glass_theme.panel_radius = 12;
    glass_theme.highlight = 0xC0FFEE11;
    glass_theme.shadow = 0x40102030;
    glass_theme.text_contrast = 0.75f; // never recorded: contrast is the frame's

    const unsigned color = 0x80FF4020;
    const Rect box{10, 20, 100, 50};
    // Glass commands are kind 0. Antialiasing is 0 because glass_theme has it off, the handle is 1
    // from smoothing 1, and bezier is 0 because bezier_corners is false. Slots 22 to 26 take blur,
    // refraction, shine, tint and dispersion, 36 to 39 the highlight and 40 to 43 the shadow.
    const auto glass_expected = [&](float radius) {
        return Expected(0, {10, 20, 200, 100}, 0x80223344, clip, 0, contrast)
            .rounding(radius, 1, 0)
            .put(22, {0.25f, 7, 1.25f, 0.75f, 1.5f})
            .put_color(36, 0xC0FFEE11)
            .put_color(40, 0x40102030);
    };

    // Each case records into a fresh canvas and only its last command is checked against the
    // expected slots.
    const LayoutCase cases[] = {
        {"fill", [&](Canvas& c) { c.fill(box, color, 8); },
         Expected(1, box, color, clip, aa, contrast).rounding(8, frame_handle, 1)},
        {"stroke", [&](Canvas& c) { c.stroke(box, color, 3, 8); },
         Expected(1, box, color, clip, aa, contrast).rounding(8, frame_handle, 1).at(10, 3)},
        {"glass",
         [&](Canvas& c) {
             // Glass takes its effect values from the theme it is handed, not from the canvas
             // theme, except for the text contrast.
             c.glass({10, 20, 200, 100}, glass_theme, 24);
         },
         glass_expected(24)},
        {"glass with negative radius",
         [&](Canvas& c) {
             // A negative radius falls back to the theme's panel_radius, so this case expects
             // radius 12.
             c.glass({10, 20, 200, 100}, glass_theme, -1);
         },
         glass_expected(12)},
        {"line",
         [&](Canvas& c) {
             // Line is kind 4. The rectangle slots hold the start point and then end minus start:
             // 115 − 15 = 100 and 5 − 25 = −20. Thickness goes to slot 10.
             c.line({15, 25}, {115, 5}, color, 2);
         },
         Expected(4, {15, 25, 100, -20}, color, clip, aa, contrast).at(10, 2)},
        {"ring",
         [&](Canvas& c) {
             // Ring is kind 3, with thickness, progress and start in slots 10 to 12; a negative
             // start is stored as given.
             c.ring({10, 20, 30, 30}, color, 4, 0.75f, -1.25f);
         },
         Expected(3, {10, 20, 30, 30}, color, clip, aa, contrast).put(10, {4, 0.75f, -1.25f})},
        {"color plane",
         [&](Canvas& c) {
             // The colour plane is kind 5 and always records white, with the hue in slot 11.
             c.color_plane({10, 20, 30, 40}, 0.3f);
         },
         Expected(5, {10, 20, 30, 40}, white, clip, aa, contrast).at(11, 0.3f)},
        {"backdrop", [&](Canvas& c) { c.backdrop(); }, Expected(9, {}, white, clip, aa, contrast)},
        {"push clip keeps the requested rectangle and the outer clip",
         [&](Canvas& c) {
             // The push command is kind 10. It is recorded before the clip narrows, so its clip
             // slots still hold the outer clip (5, 6, 300, 200).
             c.push_clip({100, 100, 400, 50}, 6);
         },
         Expected(10, {100, 100, 400, 50}, white, clip, aa, contrast).rounding(6, frame_handle, 1)},
        {"pop clip carries the inner clip",
         [&](Canvas& c) {
             // The inner clip is the intersection: x from 100 to min(500, 305) = 305 gives w 205;
             // y from 100 to min(150, 206) = 150 gives h 50.
             c.push_clip({100, 100, 400, 50}, 6);
             // The pop command (kind 11) has an empty rectangle and carries the clip that was in
             // force before it restored the outer one.
             c.pop_clip();
         },
         Expected(11, {}, white, {100, 100, 205, 50}, aa, contrast)},
        {"add with an unassigned kind",
         [&](Canvas& c) {
             // add takes any kind number and writes only the common slots, with no rounding or
             // extras.
             c.add(7, {1, 2, 3, 4}, color);
         },
         Expected(7, {1, 2, 3, 4}, color, clip, aa, contrast)},
    };

    for (const LayoutCase& c : cases) {
        Canvas canvas;
        canvas.begin(640, 480, frame_theme);
        canvas.clip(clip);
        c.record(canvas);
        // ASSERT stops before back() is called on an empty list.
        ASSERT_FALSE(canvas.commands.empty()) << c.name;
        expect_slots(canvas.commands.back(), c.expected, c.name);
    }
}

struct RoundingCase {
    const char* name;
    Rect rect;
    float radius;
    float smoothing;
    bool bezier_corners;
    float handle;
    float bezier;
};

// The bezier flag is 1 only when the radius is above zero, bezier_corners is on and the radius is
// far enough below half the shorter side. 20 and 19.999 on a 40 x 40 box give 0, while 19.99 gives
// 1. The handle is written in every case, even square corners.
TEST(CanvasLayout, CornerRounding) {
    const RoundingCase cases[] = {
        {"circular arc handle", {0, 0, 100, 50}, 8, 0, true, 0.5522848f, 1},
        {"squarest handle", {0, 0, 100, 50}, 8, 1, true, 1, 1},
        {"circle", {0, 0, 40, 40}, 20, 0.55f, true, 0.55f * 0.44771525f + 0.5522848f, 0},
        {"just below half",
         {0, 0, 40, 40},
         19.99f,
         0.55f,
         true,
         0.55f * 0.44771525f + 0.5522848f,
         1},
        {"at the margin", {0, 0, 40, 40}, 19.999f, 0, true, 0.5522848f, 0},
        {"capsule", {0, 0, 100, 40}, 20, 0, true, 0.5522848f, 0},
        {"square corners", {0, 0, 100, 50}, 0, 0, true, 0.5522848f, 0},
        {"arcs requested", {0, 0, 100, 50}, 8, 0, false, 0.5522848f, 0},
        {"largest radius", {0, 0, 10000, 10000}, 4096, 0, true, 0.5522848f, 1},
    };
    // Each case gets its own theme and canvas, so smoothing and bezier settings never leak between
    // cases.
    for (const RoundingCase& c : cases) {
        Theme theme;
        theme.corner_smoothing = c.smoothing;
        theme.bezier_corners = c.bezier_corners;
        Canvas canvas;
        canvas.begin(640, 480, theme);
        // fill is used because it applies the rounding block; the colour plays no part in it.
        canvas.fill(c.rect, white, c.radius);
        const Command& command = canvas.commands.back();
        EXPECT_EQ(command.radius, c.radius) << c.name;
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(command.corner_radii[corner], c.radius) << c.name;
            EXPECT_EQ(command.corner_handles[corner], c.handle) << c.name;
        }
        EXPECT_EQ(command.bezier, c.bezier) << c.name;
    }
}

// ---- limits --------------------------------------------------------------

TEST_F(CanvasTest, TheLastCommandFitsAndTheNextIsRefusedEverywhere) {
    // This push is the first command, so the loop below counts it toward the 65535.
    canvas.push_clip({0, 0, 10, 10}, 0); // so that pop_clip gets as far as appending
    while (canvas.commands.size() < 65535)
        canvas.backdrop();
    // This brings the list to exactly 65536, showing that the limit itself still fits.
    canvas.fill({0, 0, 10, 10}, white, 0);
    ASSERT_EQ(canvas.commands.size(), 65536u);

    const struct {
        const char* name;
        std::function<void()> record;
    } recorders[] = {
        {"add", [&] { canvas.add(1, {}, white); }},
        {"fill",
         [&] {
             canvas.fill({0, 0, 1, 1}, white, 0);
         }},
        {"stroke",
         [&] {
             canvas.stroke({0, 0, 1, 1}, white, 1, 0);
         }},
        {"glass",
         [&] {
             canvas.glass({0, 0, 1, 1}, Theme{}, 0);
         }},
        {"line",
         [&] {
             canvas.line({0, 0}, {1, 1}, white, 1);
         }},
        {"ring",
         [&] {
             canvas.ring({0, 0, 1, 1}, white, 1, 1, 0);
         }},
        {"color plane",
         [&] {
             canvas.color_plane({0, 0, 1, 1}, 0);
         }},
        {"backdrop", [&] { canvas.backdrop(); }},
        {"pop clip", [&] { canvas.pop_clip(); }},
    };
    // Every recording entry point must refuse with the same type and message and leave the count
    // at 65536.
    for (const auto& recorder : recorders) {
        expect_failure(recorder.record, Error::length_error, "65536 command limit", recorder.name);
        EXPECT_EQ(canvas.commands.size(), 65536u) << recorder.name;
    }
    // The refused pop left the stack and the clip alone.
    EXPECT_EQ(canvas.clip_stack.size(), 1u);
    expect_rect(canvas.clip_rect, {0, 0, 10, 10}, "clip after refused pop");
}

// Widths 600, 590, … down to 290 keep each level distinct. A non-zero radius makes each push one
// of the 32 counted clips.
TEST_F(CanvasTest, ThirtyTwoShapedClipsAndNoMore) {
    for (int depth = 0; depth < 32; ++depth)
        canvas.push_clip({0, 0, 600 - depth * 10.0f, 400}, 2);
    // After 32 intersections this is (0, 0, 290, 400); the refused pushes must not change it.
    const Rect innermost = canvas.clip_rect;
    expect_failure(
        [&] {
            canvas.push_clip({0, 0, 5, 5}, 0);
        },
        Error::length_error, "32 shaped clip limit", "33rd push");
    // The rectangle is checked before the depth.
    expect_failure(
        [&] {
            canvas.push_clip({0, 0, -5, 5}, 0);
        },
        Error::invalid_argument, "Invalid rectangle", "bad 33rd push");
    // Neither refused push appended a command or grew the stack.
    EXPECT_EQ(canvas.commands.size(), 32u);
    EXPECT_EQ(canvas.clip_stack.size(), 32u);
    expect_rect(canvas.clip_rect, innermost, "clip after refused push");
}

// ---- clip stack ----------------------------------------------------------

TEST_F(CanvasTest, PushNarrowsLaterCommandsAndPopRestores) {
    canvas.push_clip({100, 100, 50, 50}, 6);
    canvas.fill({0, 0, 10, 10}, white, 0);
    canvas.pop_clip();
    canvas.fill({0, 0, 10, 10}, white, 0);

    // In order: push, fill inside, pop and fill after.
    ASSERT_EQ(canvas.commands.size(), 4u);
    expect_rect(clip_slots(canvas.commands[0]), full, "push");
    expect_rect(clip_slots(canvas.commands[1]), {100, 100, 50, 50}, "inside");
    // The pop command still carries the inner clip; only later commands see the restored one.
    expect_rect(clip_slots(canvas.commands[2]), {100, 100, 50, 50}, "pop");
    expect_rect(clip_slots(canvas.commands[3]), full, "after");
    EXPECT_TRUE(canvas.clip_stack.empty());
}

TEST_F(CanvasTest, NestedPushesIntersectAndUnwindInOrder) {
    // Pushes intersect with the current clip, so (0, 0, 200, 200) ∩ (150, 150, 100, 100) leaves
    // (150, 150, 50, 50).
    canvas.push_clip({0, 0, 200, 200}, 0);
    canvas.push_clip({150, 150, 100, 100}, 0);
    expect_rect(canvas.clip_rect, {150, 150, 50, 50}, "inner");
    canvas.pop_clip();
    expect_rect(canvas.clip_rect, {0, 0, 200, 200}, "outer");
    canvas.pop_clip();
    expect_rect(canvas.clip_rect, full, "frame");
    // Underflow is a plain logic_error; the exact type check in expect_failure rules out
    // length_error here.
    expect_failure([&] { canvas.pop_clip(); }, Error::logic_error, "Clip stack underflow",
                   "extra pop");
}

TEST_F(CanvasTest, PushOutsideTheFrameLeavesAnEmptyClip) {
    // The requested rectangle lies wholly right of and below the 640 x 480 frame, so the
    // intersection has zero size; only w and h are checked.
    canvas.push_clip({700, 500, 10, 10}, 0);
    EXPECT_EQ(canvas.clip_rect.w, 0);
    EXPECT_EQ(canvas.clip_rect.h, 0);
}

struct ClipCase {
    const char* name;
    Rect requested;
    Rect expected;
};

TEST_F(CanvasTest, ClipIsClampedToTheFrameOnly) {
    // clip() clamps to the frame, not to the previous clip. For example, (600, 400, 100, 100)
    // keeps its origin and shrinks to 640 − 600 = 40 by 480 − 400 = 80, and an x past the right
    // edge stays 700 with w clamped to 0.
    const ClipCase cases[] = {
        {"over the top left", {-10, -10, 100, 100}, {0, 0, 90, 90}},
        {"over the bottom right", {600, 400, 100, 100}, {600, 400, 40, 80}},
        {"right of the frame", {700, 10, 5, 5}, {700, 10, 0, 5}},
        {"whole frame", {0, 0, 640, 480}, full},
        {"empty", {30, 40, 0, 0}, {30, 40, 0, 0}},
    };
    for (const ClipCase& c : cases) {
        canvas.clip({0, 0, 20, 20}); // the current clip plays no part
        canvas.clip(c.requested);
        expect_rect(canvas.clip_rect, c.expected, c.name);
    }
    // clip() sets state only and records no command.
    EXPECT_TRUE(canvas.commands.empty());
}

TEST_F(CanvasTest, ClipLeavesTheStackAlone) {
    canvas.push_clip({100, 100, 50, 50}, 0);
    // clip() replaces the current clip without touching the saved stack entry.
    canvas.clip({0, 0, 300, 300});
    EXPECT_EQ(canvas.clip_stack.size(), 1u);
    canvas.fill({0, 0, 1, 1}, white, 0);
    expect_rect(clip_slots(canvas.commands.back()), {0, 0, 300, 300}, "replaced clip");
    canvas.pop_clip();
    // pop_clip restores the clip saved by the push (the full frame), not the one clip() set.
    expect_rect(canvas.clip_rect, full, "saved clip restored");
}

// ---- argument checks -----------------------------------------------------

struct FailureCase {
    const char* name;
    std::function<void(Canvas&)> action;
    Error error;
    const char* message;
};

// Each case runs on a fresh 640 x 480 canvas and afterwards checks that no command, stack entry,
// clip, size or theme changed. So these checks run before anything is stored, in the order the
// "before" cases show.
TEST(CanvasChecks, RefusedCallsReportTheFirstBadArgumentAndChangeNothing) {
    // Themes that begin and glass must refuse: sigma 40 and blur 2.
    Theme bad_sigma;
    bad_sigma.sigma = 40;
    Theme bad_blur;
    bad_blur.blur = 2;
    const Rect ok{0, 0, 10, 10};
    const Rect negative{0, 0, -2, 10};
    const auto ia = Error::invalid_argument;

    const FailureCase cases[] = {
        {"begin width 0", [](Canvas& c) { c.begin(0, 480, Theme{}); }, ia, "width"},
        {"begin width 0.5", [](Canvas& c) { c.begin(0.5f, 480, Theme{}); }, ia, "width"},
        {"begin width 32769", [](Canvas& c) { c.begin(32769, 480, Theme{}); }, ia, "width"},
        {"begin width NaN", [](Canvas& c) { c.begin(nan, 480, Theme{}); }, ia, "width"},
        {"begin width infinite", [](Canvas& c) { c.begin(inf, 480, Theme{}); }, ia, "width"},
        {"begin width before height", [](Canvas& c) { c.begin(0, 0, Theme{}); }, ia, "width"},
        {"begin height 0", [](Canvas& c) { c.begin(640, 0, Theme{}); }, ia, "height"},
        {"begin height 32769", [](Canvas& c) { c.begin(640, 32769, Theme{}); }, ia, "height"},
        {"begin height NaN", [](Canvas& c) { c.begin(640, nan, Theme{}); }, ia, "height"},
        {"begin height before theme", [&](Canvas& c) { c.begin(640, -inf, bad_sigma); }, ia,
         "height"},
        {"begin theme", [&](Canvas& c) { c.begin(320, 200, bad_sigma); }, ia, "sigma"},

        {"clip negative", [&](Canvas& c) { c.clip(negative); }, ia, "Invalid rectangle"},
        {"clip NaN",
         [](Canvas& c) {
             c.clip({nan, 0, 1, 1});
         },
         ia, "Invalid rectangle"},
        {"clip infinite",
         [](Canvas& c) {
             c.clip({0, 0, inf, 1});
         },
         ia, "Invalid rectangle"},

        {"fill negative height",
         [](Canvas& c) {
             c.fill({0, 0, 2, -1}, white, 0);
         },
         ia, "Invalid rectangle"},
        {"fill NaN",
         [](Canvas& c) {
             c.fill({0, nan, 2, 1}, white, 0);
         },
         ia, "Invalid rectangle"},
        {"fill rectangle before radius", [&](Canvas& c) { c.fill(negative, white, -1); }, ia,
         "Invalid rectangle"},

        {"stroke thickness -1", [&](Canvas& c) { c.stroke(ok, white, -1, 0); }, ia,
         "stroke thickness"},
        {"stroke thickness 4097", [&](Canvas& c) { c.stroke(ok, white, 4097, 0); }, ia,
         "stroke thickness"},
        {"stroke thickness NaN", [&](Canvas& c) { c.stroke(ok, white, nan, 0); }, ia,
         "stroke thickness"},
        {"stroke thickness before rectangle", [&](Canvas& c) { c.stroke(negative, white, inf, 0); },
         ia, "stroke thickness"},
        {"stroke rectangle before radius", [&](Canvas& c) { c.stroke(negative, white, 1, nan); },
         ia, "Invalid rectangle"},

        {"glass rectangle before theme", [&](Canvas& c) { c.glass(negative, bad_blur, 0); }, ia,
         "Invalid rectangle"},
        {"glass theme before radius", [&](Canvas& c) { c.glass(ok, bad_blur, nan); }, ia, "blur"},

        {"line thickness before endpoints",
         [](Canvas& c) {
             c.line({nan, nan}, {nan, nan}, white, -1);
         },
         ia, "line thickness"},
        {"line thickness 4097",
         [](Canvas& c) {
             c.line({0, 0}, {1, 1}, white, 4097);
         },
         ia, "line thickness"},
        {"line NaN start",
         [](Canvas& c) {
             c.line({nan, 0}, {1, 1}, white, 1);
         },
         ia, "Line endpoints"},
        {"line infinite end",
         [](Canvas& c) {
             c.line({0, 0}, {1, -inf}, white, 1);
         },
         ia, "Line endpoints"},

        {"ring rectangle before thickness",
         [&](Canvas& c) { c.ring(negative, white, -1, 2, 1e6f); }, ia, "Invalid rectangle"},
        {"ring thickness before progress", [&](Canvas& c) { c.ring(ok, white, 4097, 2, 1e6f); }, ia,
         "ring thickness"},
        {"ring progress 1.5 before start", [&](Canvas& c) { c.ring(ok, white, 1, 1.5f, 1e6f); }, ia,
         "ring progress"},
        {"ring progress NaN", [&](Canvas& c) { c.ring(ok, white, 1, nan, 0); }, ia,
         "ring progress"},
        {"ring progress negative", [&](Canvas& c) { c.ring(ok, white, 1, -0.01f, 0); }, ia,
         "ring progress"},
        {"ring start 40000", [&](Canvas& c) { c.ring(ok, white, 1, 1, 40000); }, ia, "ring start"},
        {"ring start below -32768", [&](Canvas& c) { c.ring(ok, white, 1, 1, -32769); }, ia,
         "ring start"},
        {"ring start NaN", [&](Canvas& c) { c.ring(ok, white, 1, 1, nan); }, ia, "ring start"},

        {"color plane rectangle before hue", [&](Canvas& c) { c.color_plane(negative, 2); }, ia,
         "Invalid rectangle"},
        {"color plane hue 1.5", [&](Canvas& c) { c.color_plane(ok, 1.5f); }, ia, "hue"},
        {"color plane hue negative", [&](Canvas& c) { c.color_plane(ok, -0.1f); }, ia, "hue"},
        {"color plane hue NaN", [&](Canvas& c) { c.color_plane(ok, nan); }, ia, "hue"},

        {"push clip rectangle", [&](Canvas& c) { c.push_clip(negative, 0); }, ia,
         "Invalid rectangle"},
        {"pop clip underflow", [](Canvas& c) { c.pop_clip(); }, Error::logic_error,
         "Clip stack underflow"},

        {"text size 0.5",
         [](Canvas& c) {
             c.text("a", {0, 0}, 0.5f, white, 400);
         },
         ia, "text size"},
        {"text size 300",
         [](Canvas& c) {
             c.text("a", {0, 0}, 300, white, 400);
         },
         ia, "text size"},
        {"text size NaN",
         [](Canvas& c) {
             c.text("a", {0, 0}, nan, white, 400);
         },
         ia, "text size"},
        {"text width size 0.5", [](Canvas& c) { c.text_width("a", 0.5f, 400); }, ia, "text size"},
        {"text width size 257", [](Canvas& c) { c.text_width("a", 257, 400); }, ia, "text size"},
    };

    // The message checked is the first failing argument's name, which fixes the checking order per
    // method.
    for (const FailureCase& c : cases) {
        Canvas canvas = begun();
        expect_failure([&] { c.action(canvas); }, c.error, c.message, c.name);
        EXPECT_TRUE(canvas.commands.empty()) << c.name;
        EXPECT_TRUE(canvas.clip_stack.empty()) << c.name;
        expect_rect(canvas.clip_rect, full, c.name);
        EXPECT_EQ(canvas.width, 640) << c.name;
        EXPECT_EQ(canvas.height, 480) << c.name;
        // sigma unchanged shows begin did not store the refused theme.
        EXPECT_EQ(canvas.theme.sigma, Theme{}.sigma) << c.name;
    }
}

// Each boundary value must be recorded as exactly one command. Radius −0 passes although −1 is
// refused, and 4096 is the largest radius and thickness accepted.
TEST(CanvasChecks, BoundaryValuesAreAccepted) {
    const Rect ok{0, 0, 10, 10};
    const struct {
        const char* name;
        std::function<void(Canvas&)> record;
    } cases[] = {
        {"empty rectangle",
         [](Canvas& c) {
             c.fill({0, 0, 0, 0}, white, 0);
         }},
        {"radius 4096", [&](Canvas& c) { c.fill(ok, white, 4096); }},
        {"radius -0", [&](Canvas& c) { c.fill(ok, white, -0.0f); }},
        {"stroke thickness 0", [&](Canvas& c) { c.stroke(ok, white, 0, 0); }},
        {"stroke thickness 4096", [&](Canvas& c) { c.stroke(ok, white, 4096, 0); }},
        {"line thickness 4096",
         [](Canvas& c) {
             c.line({0, 0}, {-5, -5}, white, 4096);
         }},
        {"ring thickness 4096, progress 0", [&](Canvas& c) { c.ring(ok, white, 4096, 0, 0); }},
        {"ring start -1.25", [&](Canvas& c) { c.ring(ok, white, 1, 1, -1.25f); }},
        {"ring start 32768", [&](Canvas& c) { c.ring(ok, white, 1, 1, 32768); }},
        {"ring start -32768", [&](Canvas& c) { c.ring(ok, white, 1, 1, -32768); }},
        {"hue 0", [&](Canvas& c) { c.color_plane(ok, 0); }},
        {"hue 1", [&](Canvas& c) { c.color_plane(ok, 1); }},
        {"glass radius 4096", [&](Canvas& c) { c.glass(ok, Theme{}, 4096); }},
    };
    for (const auto& c : cases) {
        Canvas canvas = begun();
        EXPECT_NO_THROW(c.record(canvas)) << c.name;
        EXPECT_EQ(canvas.commands.size(), 1u) << c.name;
    }
}

TEST(CanvasBegin, AcceptsTheSmallestAndLargestFrames) {
    Canvas canvas;
    // 1 and 32768 are the smallest and largest sides accepted, against 0.5 and 32769 refused; each
    // begin resets the clip to the full frame.
    for (float side : {1.0f, 32768.0f}) {
        EXPECT_NO_THROW(canvas.begin(side, side, Theme{})) << side;
        expect_rect(canvas.clip_rect, {0, 0, side, side}, "frame clip");
    }
}

// Glass checks its theme on every call, however many valid ones came before,
// even when the one theme object is edited in place between calls.
TEST(CanvasChecks, GlassChecksEachThemeItIsHanded) {
    // A pointer to member lets one loop set each float field of the theme to its bad value and put
    // it back.
    struct Case {
        float Theme::*member;
        float bad;
        const char* message;
    };
    const Case cases[] = {
        {&Theme::blur, 1.5f, "blur"},
        {&Theme::sigma, 33, "sigma"},
        {&Theme::refraction, -1, "refraction"},
        {&Theme::shine, nan, "shine"},
        {&Theme::dispersion, inf, "dispersion"},
        {&Theme::tint, 2, "tint"},
        {&Theme::surface_opacity, -0.5f, "surface_opacity"},
        {&Theme::text_contrast, 0.25f, "text_contrast"},
        {&Theme::corner_smoothing, 1.5f, "corner_smoothing"},
        {&Theme::radius, 5000, "radius"},
        {&Theme::panel_radius, nan, "panel_radius"},
        {&Theme::font_size, 0.5f, "font_size"},
    };
    const Rect ok{0, 0, 10, 10};
    Canvas canvas;
    canvas.begin(640, 480, Theme{});
    Theme theme;
    // Each round first makes a valid call, then corrupts one field, then restores it, so
    // validation cannot be skipped for a theme object already accepted.
    for (const Case& c : cases) {
        const float good = theme.*c.member;
        EXPECT_NO_THROW(canvas.glass(ok, theme, 0)) << c.message;
        theme.*c.member = c.bad;
        expect_failure([&] { canvas.glass(ok, theme, 0); }, Error::invalid_argument, c.message,
                       c.message);
        theme.*c.member = good;
    }
    // 3 is not one of the enumerators used here, so the cast yields an antialiasing value glass
    // must refuse.
    theme.antialiasing = static_cast<Antialiasing>(3);
    expect_failure([&] { canvas.glass(ok, theme, 0); }, Error::invalid_argument, "antialiasing",
                   "antialiasing");
    theme.antialiasing = Antialiasing::high;
    EXPECT_NO_THROW(canvas.glass(ok, theme, 0));
    // 12 valid calls in the loop plus the final one make 13.
    EXPECT_EQ(canvas.commands.size(), 13u); // a refused glass records nothing
}

// ---- partial failures after an append --------------------------------------

struct PartialCase {
    const char* name;
    std::function<void(Canvas&)> record;
    float kind;
};

// The radius is checked after the command is appended: the command stays in the list with its kind
// and common slots. The rounding block and any slot written after it stay zero. That includes
// stroke's valid thickness 3 at slot 10 and glass's effect and colour slots.
TEST(CanvasChecks, BadRadiusIsReportedAfterTheAppend) {
    const Rect ok{0, 0, 100, 100};
    const PartialCase cases[] = {
        {"fill", [&](Canvas& c) { c.fill(ok, white, -1); }, 1},
        {"stroke", [&](Canvas& c) { c.stroke(ok, white, 3, 4097); }, 1},
        {"glass", [&](Canvas& c) { c.glass(ok, Theme{}, nan); }, 0},
        {"push clip",
         [&](Canvas& c) {
             c.push_clip({10, 10, 20, 20}, inf);
         },
         10},
    };
    for (const PartialCase& c : cases) {
        Canvas canvas = begun();
        // Stroke's 4097 is refused as above the 4096 maximum, NaN and infinity as non-finite, −1
        // as negative.
        expect_failure([&] { c.record(canvas); }, Error::invalid_argument, "corner radius", c.name);
        ASSERT_EQ(canvas.commands.size(), 1u) << c.name;
        const Slots slots = slots_of(canvas.commands.back());
        EXPECT_EQ(slots[0], c.kind) << c.name;
        // No rounding, and nothing the call would have written after it.
        for (int slot :
             {5, 10, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 39, 40, 43, 44})
            EXPECT_EQ(slots[slot], 0) << c.name << ", slot " << slot;
    }
}

TEST_F(CanvasTest, FailedPushHasAlreadySavedTheClip) {
    expect_failure(
        [&] {
            // Push saves the current clip on the stack before the radius check, but narrows only
            // afterwards, so the stack grows while clip_rect stays the full frame.
            canvas.push_clip({10, 10, 20, 20}, -1);
        },
        Error::invalid_argument, "corner radius", "bad radius");
    EXPECT_EQ(canvas.clip_stack.size(), 1u);
    expect_rect(canvas.clip_rect, full, "clip not narrowed");

    // The push that failed still appended a command, so this fills to the limit from 1.
    while (canvas.commands.size() < 65536)
        canvas.backdrop();
    expect_failure(
        [&] {
            canvas.push_clip({10, 10, 20, 20}, 0);
        },
        Error::length_error, "65536 command limit", "full list");
    // With the list full, the push still saved its clip before the append failed, so the stack
    // holds two entries.
    EXPECT_EQ(canvas.clip_stack.size(), 2u);
    expect_rect(canvas.clip_rect, full, "clip not narrowed");
}

// ---- text without a renderer -----------------------------------------------

TEST_F(CanvasTest, TextWidthIsEstimatedPerCodePoint) {
    // Without a renderer the width is 0.6 × size per UTF-8 code point, newline included. "中文" at
    // 20 is 2 × 12 = 24, where a byte count would give 6 × 12. "é" at 256 gives 153.6, and 256 is
    // also the largest size accepted.
    const struct {
        const char* text;
        float size;
        float width;
    } cases[] = {
        {"abc", 10, 18}, {"中文", 20, 24}, {"", 14, 0},        {"a\nb", 10, 18},
        {"😀", 10, 6},    {"A中😀", 10, 18}, {"é", 256, 153.6f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(canvas.text_width(c.text, c.size, 400), c.width) << c.text;
}

TEST_F(CanvasTest, TextRecordsNothingWithoutARenderer) {
    // With no renderer bound, text records nothing and does not throw.
    canvas.text("Veyra", {10, 10}, 14, white, 600);
    EXPECT_TRUE(canvas.commands.empty());
}

// ---- begin ---------------------------------------------------------------

TEST(CanvasBegin, DefaultCanvasIsEmpty) {
    // A canvas that was never begun has zero size, an empty clip, no renderer and a default theme.
    const Canvas canvas;
    EXPECT_TRUE(canvas.commands.empty());
    EXPECT_TRUE(canvas.clip_stack.empty());
    expect_rect(canvas.clip_rect, {}, "clip");
    EXPECT_EQ(canvas.width, 0);
    EXPECT_EQ(canvas.height, 0);
    EXPECT_EQ(canvas.renderer, nullptr);
    EXPECT_EQ(canvas.theme.sigma, Theme{}.sigma);
}

// ---- the renderer hook ---------------------------------------------------

// Lays out one 8-pixel glyph per byte, as a real renderer appends its quads.
class FakeRenderer final : public TextRenderer {
public:
    // One entry per draw_text call, so tests can check exactly what the canvas passed through.
    struct Draw {
        Canvas* canvas;
        std::string text;
        Vec2 position;
        float size;
        unsigned color;
        int weight;
    };
    struct Measure {
        std::string text;
        float size;
        int weight;
    };

    std::vector<Draw> draws;
    // mutable because measure is const but still records each call.
    mutable std::vector<Measure> measures;

    // Adds one glyph per byte, not per code point, through the canvas's own add. Clip,
    // antialiasing and contrast therefore come from the canvas, and the command limit applies to
    // each glyph.
    void draw_text(Canvas& canvas, const std::string& text, Vec2 position, float size,
                   unsigned color, int weight) override {
        draws.push_back({&canvas, text, position, size, color, weight});
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Each glyph sits 8 pixels right of the previous one and is as tall as the text size.
            const Rect quad{position.x + 8.0f * static_cast<float>(i), position.y, 8, size};
            // add returns a reference to the stored command, so the renderer can fill texture
            // fields after the common slots are set.
            Command& glyph = canvas.add(static_cast<int>(CommandKind::glyph), quad, color);
            glyph.tex_rect[2] = 8.0f / 2048;
            glyph.texture = 1;
        }
    }

    float measure(const std::string& text, float size, int weight) const override {
        measures.push_back({text, size, weight});
        // A fixed value that differs from the estimate (24 for "中a" at 20), so the test can tell
        // the renderer was used.
        return 123.5f;
    }
};

TEST_F(CanvasTest, BoundRendererDrawsTextWithTheCurrentClip) {
    FakeRenderer renderer;
    canvas.renderer = &renderer;
    canvas.push_clip({20, 20, 100, 100}, 4);
    // Drawn while the pushed clip is in force, so the glyphs inherit it.
    canvas.text("ab", {30, 40}, 18, 0xFF102030, 600);
    canvas.pop_clip();

    ASSERT_EQ(renderer.draws.size(), 1u);
    const FakeRenderer::Draw& draw = renderer.draws[0];
    EXPECT_EQ(draw.canvas, &canvas);
    EXPECT_EQ(draw.text, "ab");
    EXPECT_EQ(draw.position.x, 30);
    EXPECT_EQ(draw.position.y, 40);
    EXPECT_EQ(draw.size, 18);
    EXPECT_EQ(draw.color, 0xFF102030u);
    EXPECT_EQ(draw.weight, 600);

    // The glyphs sit between the push and pop commands, in recording order.
    ASSERT_EQ(canvas.commands.size(), 4u); // push, two glyphs, pop
    for (int i : {1, 2}) {
        const Command& glyph = canvas.commands[i];
        EXPECT_EQ(glyph.kind, 2);
        expect_rect(clip_slots(glyph), {20, 20, 100, 100}, "glyph clip");
        // The glyphs get antialiasing 2 under the default theme and the theme's text contrast,
        // though the renderer set neither.
        EXPECT_EQ(glyph.antialiasing, 2);
        EXPECT_EQ(glyph.text_contrast, canvas.theme.text_contrast);
        EXPECT_EQ(glyph.texture, 1);
    }
}

TEST_F(CanvasTest, BoundRendererMeasuresText) {
    FakeRenderer renderer;
    canvas.renderer = &renderer;
    // With a renderer bound, text_width returns the renderer's measurement unchanged.
    EXPECT_EQ(canvas.text_width("中a", 20, 700), 123.5f);
    ASSERT_EQ(renderer.measures.size(), 1u);
    EXPECT_EQ(renderer.measures[0].text, "中a");
    EXPECT_EQ(renderer.measures[0].size, 20);
    EXPECT_EQ(renderer.measures[0].weight, 700);
}

TEST_F(CanvasTest, TextSizeIsCheckedBeforeTheRendererIsAsked) {
    FakeRenderer renderer;
    canvas.renderer = &renderer;
    EXPECT_THROW(canvas.text("a", {0, 0}, 0.5f, white, 400), std::invalid_argument);
    EXPECT_THROW(canvas.text_width("a", 300, 400), std::invalid_argument);
    // Neither call reached the renderer, because the size check comes first.
    EXPECT_TRUE(renderer.draws.empty());
    EXPECT_TRUE(renderer.measures.empty());
}

TEST_F(CanvasTest, GlyphsCountAgainstTheCommandLimit) {
    FakeRenderer renderer;
    canvas.renderer = &renderer;
    // Two free slots remain for the three glyphs of "abc".
    while (canvas.commands.size() < 65534)
        canvas.backdrop();
    expect_failure(
        [&] {
            canvas.text("abc", {0, 0}, 14, white, 400);
        },
        Error::length_error, "65536 command limit", "third glyph");
    // The two glyphs that fit stay in the list; the throw from the third does not remove them.
    EXPECT_EQ(canvas.commands.size(), 65536u);
}

TEST_F(CanvasTest, BeginEmptiesTheListsButKeepsStorageAndBinding) {
    FakeRenderer renderer;
    canvas.renderer = &renderer;
    // 1000 fills plus 8 pushes make 1008 commands and 8 stack entries before begin.
    for (int i = 0; i < 1000; ++i)
        canvas.fill({0, 0, 10, 10}, white, 2);
    for (int i = 0; i < 8; ++i)
        canvas.push_clip({0, 0, 100, 100}, 0);
    const Command* storage = canvas.commands.data();
    const std::size_t capacity = canvas.commands.capacity();
    const std::size_t clip_capacity = canvas.clip_stack.capacity();

    // Theme::light() is a theme whose dark flag is off, which shows begin replaced the theme.
    canvas.begin(320, 200, Theme::light());
    EXPECT_TRUE(canvas.commands.empty());
    EXPECT_TRUE(canvas.clip_stack.empty());
    // begin clears both lists but keeps their allocations, and keeps the bound renderer.
    EXPECT_EQ(canvas.commands.capacity(), capacity);
    EXPECT_EQ(canvas.clip_stack.capacity(), clip_capacity);
    expect_rect(canvas.clip_rect, {0, 0, 320, 200}, "frame clip");
    EXPECT_EQ(canvas.width, 320);
    EXPECT_EQ(canvas.height, 200);
    EXPECT_FALSE(canvas.theme.dark);
    EXPECT_EQ(canvas.renderer, &renderer);

    // A frame no bigger than the last records into the same storage.
    for (int i = 0; i < 1008; ++i)
        canvas.fill({0, 0, 10, 10}, white, 2);
    // 1008 commands fit the kept capacity, so recording needs no reallocation and the data pointer
    // stays the same.
    EXPECT_EQ(canvas.commands.data(), storage);
}

} // namespace
