/*
 * Implements a colour button that stores one packed 0xAARRGGBB value, paints it as a swatch with
 * its hex text, and on a trigger opens a popup HSV editor below itself. The popup keeps hue,
 * saturation, value and alpha as 0..1 floats. The hue and alpha sliders, the saturation/value
 * plane and the hex field each change those floats and then call apply(), which packs them with
 * from_hsv and passes the result to the picker's color(). load() goes the other way, from packed
 * ARGB to HSV. The popup holds its picker weakly, and the children's callbacks hold the popup
 * weakly.
 */
#include "catalogue/color_picker.hpp"

#include "core/canvas.hpp"
#include "widgets/label.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"
#include "widgets/slider.hpp"
#include "widgets/text_field.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace veyra::ui {

namespace {

constexpr float plane_width = 278;
constexpr float plane_height = 184;
constexpr std::string_view format_error = "格式错误：#RRGGBB / #AARRGGBB";
constexpr std::string_view format_hint = "HSV · Alpha · #AARRGGBB";

// "#" and eight upper-case hex digits.
std::string hex_text(unsigned argb) {
    // "%08X" writes '#', eight digits and a terminator, which fits in 16 bytes. For example,
    // 0xff77b7ff becomes "#FF77B7FF".
    char digits[16];
    std::snprintf(digits, sizeof digits, "#%08X", argb);
    return digits;
}

float finite_or_zero(float x) {
    return std::isfinite(x) ? x : 0.0f;
}

// Rounds to the nearest byte, so 0.5 gives lround(127.5) = 128. There is no clamp here; from_hsv
// clamps h, s and v first, and alpha goes through alpha_byte.
unsigned channel_byte(float channel) {
    return static_cast<unsigned>(std::lround(channel * 255.0f));
}

// Alpha is the one argument from_hsv does not clamp, so out-of-range values are pinned to 0 or 255
// here.
unsigned alpha_byte(float a) {
    if (a < 0)
        return 0;
    if (a > 1)
        return 255;
    return channel_byte(a);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The hue, 0 .. 1, of a colour whose largest channel is `high` and whose
// channels span `diff`.
float hue_of(float r, float g, float b, float high, float diff) {
    // Grey colours have no hue and report 0. Example: r = 1, g = 0, b = 0.5 gives sixths = -0.5
    // and hue = -1/12, which wraps to 11/12.
    if (diff == 0)
        return 0;
    const float sixths = r == high   ? (g - b) / diff
                         : g == high ? (b - r) / diff + 2
                                     : (r - g) / diff + 4;
    const float hue = sixths / 6;
    return hue < 0 ? hue + 1 : hue;
}

// The HSV editor that a ColorPicker opens.
class ColorPopup : public Panel {
public:
    float hue = 0;
    float saturation = 0;
    float value = 1;
    float alpha = 1;
    std::weak_ptr<ColorPicker> owner;
    const std::shared_ptr<Slider> hue_slider;
    const std::shared_ptr<Slider> alpha_slider;
    const std::shared_ptr<TextField> hex;
    const std::shared_ptr<Label> status;
    // Set by a press inside the plane and cleared only by a release or end_drag(). A drag that
    // leaves the plane therefore keeps editing, clamped to the plane's edges.
    bool dragging = false;

    ColorPopup()
        : hue_slider(emplace<Slider>()), alpha_slider(emplace<Slider>(1)),
          hex(emplace<TextField>()), status(emplace<Label>(std::string(format_hint))) {
        bounds.w = 310;
        bounds.h = 340;
        status->size = 11;
    }
    ~ColorPopup() override = default;

    // A popup with its children's callbacks connected.
    static std::shared_ptr<ColorPopup> create();

    void event(Event& event) override;
    void layout(Scene& scene) override;
    void paint(PaintContext& context) override;
    void end_drag() override;

    // Shows a colour without reporting it.
    void load(unsigned argb);
    void refresh();
    // Writes the edited colour to the picker.
    void apply();

private:
    void connect();
    void submit(const std::string& text);
    void drag_to(Vec2 pointer);
    Rect plane() const;
};

std::shared_ptr<ColorPopup> ColorPopup::create() {
    // connect() calls shared_from_this(), which needs an existing shared owner, so the callbacks
    // cannot be wired in the constructor.
    auto popup = std::make_shared<ColorPopup>();
    popup->connect();
    return popup;
}

void ColorPopup::connect() {
    // Weak, so that a child kept beyond the popup's life calls nothing, and
    // locked, so that a picker callback closing the popup cannot free it mid-edit.
    const std::weak_ptr<ColorPopup> self = std::static_pointer_cast<ColorPopup>(shared_from_this());
    hue_slider->on_change = [self](Widget&) {
        if (const auto popup = self.lock()) {
            popup->hue = static_cast<float>(popup->hue_slider->value());
            popup->apply();
        }
    };
    alpha_slider->on_change = [self](Widget&) {
        if (const auto popup = self.lock()) {
            popup->alpha = static_cast<float>(popup->alpha_slider->value());
            popup->apply();
        }
    };
    hex->on_submit = [self](const std::string& text) {
        if (const auto popup = self.lock())
            popup->submit(text);
    };
    // The error stands only beside the text it refused: a colour written
    // back, or an edit of that text, brings the hint back.
    hex->on_change = [self](Widget&) {
        if (const auto popup = self.lock(); popup && popup->status->text == format_error)
            popup->status->text = format_hint;
    };
}

void ColorPopup::load(unsigned argb) {
    // Splits the packed bytes into 0..1 channels. Saturation is the channel span over the largest
    // channel, and 0 for black, to avoid dividing by zero.
    alpha = static_cast<float>(argb >> 24) / 255.0f;
    const float r = static_cast<float>(argb >> 16 & 0xff) / 255.0f;
    const float g = static_cast<float>(argb >> 8 & 0xff) / 255.0f;
    const float b = static_cast<float>(argb & 0xff) / 255.0f;
    const float high = std::max({r, g, b});
    const float diff = high - std::min({r, g, b});
    value = high;
    saturation = high > 0 ? diff / high : 0.0f;
    hue = hue_of(r, g, b, high, diff);
    // The slider callbacks are taken out while the sliders are moved, so loading a colour does not
    // run apply() and report it back to the picker as an edit. They are put back right after.
    auto hue_callback = std::exchange(hue_slider->on_change, nullptr);
    auto alpha_callback = std::exchange(alpha_slider->on_change, nullptr);
    hue_slider->value(hue);
    alpha_slider->value(alpha);
    hue_slider->on_change = std::move(hue_callback);
    alpha_slider->on_change = std::move(alpha_callback);
    refresh();
}

void ColorPopup::refresh() {
    hex->value(hex_text(ColorPicker::from_hsv(hue, saturation, value, alpha)));
}

void ColorPopup::apply() {
    if (const auto picker = owner.lock())
        picker->color(ColorPicker::from_hsv(hue, saturation, value, alpha));
    refresh();
}

void ColorPopup::submit(const std::string& text) {
    // If parsing throws, every HSV field is left as it was and only the status changes. On
    // success, load() alone would not write the colour to the picker, so apply() follows.
    unsigned parsed = 0;
    try {
        parsed = ColorPicker::parse_hex(text);
    } catch (const std::invalid_argument&) {
        status->text = format_error;
        return;
    }
    load(parsed);
    apply();
    status->text = "颜色已更新";
}

Rect ColorPopup::plane() const {
    // The plane sits 16 pixels inside the popup's top-left corner. The sliders start at y 212,
    // below its 184-pixel height.
    return {absolute_rect.x + 16, absolute_rect.y + 16, plane_width, plane_height};
}

void ColorPopup::drag_to(Vec2 pointer) {
    const Rect area = plane();
    // A non-finite pointer coordinate becomes 0 before clamping, so saturation and value stay
    // within 0..1.
    const float tx = finite_or_zero((pointer.x - area.x) / plane_width);
    const float ty = finite_or_zero((pointer.y - area.y) / plane_height);
    saturation = std::clamp(tx, 0.0f, 1.0f);
    // The top of the plane is value 1. Example: a pointer 139 px right and 46 px down gives
    // saturation 0.5 and value 1 - 0.25 = 0.75.
    value = 1 - std::clamp(ty, 0.0f, 1.0f);
    apply();
}

void ColorPopup::event(Event& event) {
    // A press inside the plane starts a drag. Presses and moves during a drag are consumed, and a
    // release anywhere ends it.
    if (event.type == EventType::press && plane().contains(event.pos))
        dragging = true;
    if ((event.type == EventType::press || event.type == EventType::move) && dragging) {
        event.handled = true;
        drag_to(event.pos);
    } else if (event.type == EventType::release) {
        dragging = false;
    }
}

void ColorPopup::end_drag() {
    Panel::end_drag();
    dragging = false;
}

void ColorPopup::layout(Scene&) {
    // Fixed child positions, relative to the popup's 310 × 340 bounds set in the constructor.
    hue_slider->bounds = {16, 212, 278, 28};
    alpha_slider->bounds = {16, 246, 278, 28};
    hex->bounds = {16, 282, 278, 34};
    status->bounds = {16, 320, 278, 16};
}

void ColorPopup::paint(PaintContext& context) {
    Panel::paint(context);
    const Rect area = plane();
    context.canvas.color_plane(area, hue);
    // A 10 × 10 ring centred on the current saturation and value point, using the same mapping as
    // drag_to().
    const Rect marker{area.x + plane_width * saturation - 5,
                      area.y + plane_height * (1 - value) - 5, 10, 10};
    context.canvas.stroke(marker, 0xffffffff, 2, 5);
}

} // namespace

ColorPicker::ColorPicker() : Button("颜色") {}

ColorPicker::~ColorPicker() = default;

ControlKind ColorPicker::kind() const {
    return ControlKind::ColorPicker;
}

const char* ColorPicker::class_name() const {
    return "ColorPicker";
}

unsigned ColorPicker::from_hsv(float h, float s, float v, float a) {
    h = std::clamp(finite_or_zero(h), 0.0f, 1.0f);
    s = std::clamp(finite_or_zero(s), 0.0f, 1.0f);
    v = std::clamp(finite_or_zero(v), 0.0f, 1.0f);
    const float h6 = 6 * h;
    // Hue 1 gives 6 % 6 = 0 and f = 0, the same red as hue 0. Example: h = 1/12, s = v = 1 gives
    // sector 0 and f = 0.5, so (1, 0.5, 0) becomes 0xFFFF8000 with alpha 1.
    const int sector = static_cast<int>(h6) % 6;
    const float f = h6 - std::floor(h6);
    const float p = v * (1 - s);
    const float q = v * (1 - f * s);
    const float t = v * (1 - (1 - f) * s);
    const float channels[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const float* rgb = channels[sector];
    return alpha_byte(finite_or_zero(a)) << 24 | channel_byte(rgb[0]) << 16 |
           channel_byte(rgb[1]) << 8 | channel_byte(rgb[2]);
}

unsigned ColorPicker::parse_hex(const std::string& text) {
    const std::string_view digits =
        !text.empty() && text.front() == '#' ? std::string_view(text).substr(1) : text;
    if (digits.size() != 6 && digits.size() != 8)
        throw std::invalid_argument("Use #RRGGBB or #AARRGGBB");
    unsigned argb = 0;
    for (const char c : digits) {
        const int digit = hex_digit(c);
        if (digit < 0)
            throw std::invalid_argument("Invalid hex color");
        // Each digit shifts in four bits, high digit first. Six digits get an opaque alpha, so
        // "#77B7FF" becomes 0xFF77B7FF.
        argb = argb << 4 | static_cast<unsigned>(digit);
    }
    return digits.size() == 6 ? 0xff000000u | argb : argb;
}

void ColorPicker::color(unsigned next) {
    // Setting the colour it already holds does not call changed(), so re-applying the same colour
    // fires no notification.
    if (next == argb)
        return;
    argb = next;
    changed();
}

void ColorPicker::hsv(float h, float s, float v, float a) {
    color(from_hsv(h, s, v, a));
}

void ColorPicker::open_popup() {
    if (!scene)
        return;
    auto popup = ColorPopup::create();
    // The owner is set before load(). load() itself never calls apply(), so opening the popup does
    // not report a change.
    popup->owner = std::static_pointer_cast<ColorPicker>(shared_from_this());
    popup->load(argb);
    const Rect r = absolute_rect;
    // The popup is placed 4 pixels below the picker's absolute rect, and the hex field takes focus
    // so the user can type a colour at once.
    scene->show(popup, false, true, {r.x, r.y + r.h + 4}, false);
    scene->focus(popup->hex);
}

void ColorPicker::event(Event& event) {
    if (!is_trigger(event))
        return;
    open_popup();
    event.handled = true;
}

void ColorPicker::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    surface(context, false, -1);
    // A picker shorter than its swatch margins keeps an empty swatch.
    context.canvas.fill({r.x + 10, r.y + 8, 22, std::max(r.h - 16, 0.0f)}, argb, 5);
    context.canvas.text(hex_text(argb), {r.x + 44, r.y + (r.h - 13) / 2}, 13, theme.text, 400);
}

} // namespace veyra::ui
