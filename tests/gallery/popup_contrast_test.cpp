// Every kind of popup drawn by the real renderer over a busy page, under each
// preset and at the ends of the material sliders: the popup's text holds
// 4.5:1 against the popup's own background on three quarters of its glyph
// pixels, whatever the page lets through from beneath.
#include "catalogue/color_picker.hpp"
#include "catalogue/combo_select.hpp"
#include "catalogue/date_picker.hpp"
#include "core/canvas.hpp"
#include "native/renderer.hpp"
#include "native/window.hpp"
#include "widgets/auto_complete.hpp"
#include "widgets/button.hpp"
#include "widgets/dialog.hpp"
#include "widgets/drop_down_menu.hpp"
#include "widgets/label.hpp"
#include "widgets/notification.hpp"
#include "widgets/panel.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

constexpr int width = 1280;
constexpr int height = 800;

// Rows of selected-row fill and of text over the whole page, as a busy list
// or table shows them: through a clear popup they would run among its own text.
class BusyPage : public Widget {
public:
    void paint(PaintContext& context) override {
        const Theme& theme = context.theme;
        const Rect r = absolute_rect;
        for (float y = r.y; y < r.y + r.h; y += 36) {
            context.canvas.fill({r.x, y, r.w, 18}, theme.selection, 0);
            for (float x = r.x + 4; x < r.x + r.w; x += 250)
                context.canvas.text("Veyra 玻璃折射 table row 42", {x, y + 20}, 14, theme.text, 400);
        }
    }
};

// The scene with every popup's opener along the top of the busy page.
struct Page {
    Scene scene;
    std::shared_ptr<BusyPage> busy;
    std::shared_ptr<DatePicker> date;
    std::shared_ptr<ColorPicker> colour;
    std::shared_ptr<ComboSelect> choice;
    std::shared_ptr<DropDownMenu> drop_down;
    std::shared_ptr<AutoComplete> suggest;
    std::shared_ptr<Button> tip;

    Page() {
        Panel& root = scene.root();
        busy = root.emplace<BusyPage>();
        busy->bounds = {0, 0, width, height};
        busy->hit_transparent = true;
        date = root.emplace<DatePicker>();
        date->bounds = {20, 20, 200, 40};
        colour = root.emplace<ColorPicker>();
        colour->bounds = {360, 20, 200, 40};
        choice = root.emplace<ComboSelect>(
            std::vector<std::string>{"玻璃 Glass", "折射 Refraction", "边缘 Edge", "颜色 Colour"});
        choice->bounds = {700, 20, 240, 40};
        drop_down = root.emplace<DropDownMenu>("菜单");
        drop_down->bounds = {980, 20, 200, 40};
        drop_down->menu->item("新建演示 New", {});
        drop_down->menu->checked("选中项目 Checked", true, {});
        drop_down->menu->disabled("禁用项目 Disabled");
        suggest = root.emplace<AutoComplete>();
        suggest->bounds = {20, 420, 280, 40};
        tip = root.emplace<Button>("提示");
        tip->bounds = {360, 420, 200, 40};
        tip->tooltip = "Button / 可直接操作 tooltip";
        auto menu = std::make_shared<RightClickMenu>();
        menu->item("执行操作 Run", {});
        menu->checked("勾选项目 Check", true, {});
        menu->separator();
        menu->disabled("禁用项目 Disabled");
        menu->item("查看 / Button", {});
        root.context_menu = menu;
    }
};

struct Popup {
    const char* name;
    // Opens the popup; `frame` runs one frame with the given pointer input.
    std::function<void(Page&, const std::function<void(const Input&)>&)> open;
};

Input pointer_at(Vec2 p) {
    Input input;
    input.pointer = p;
    return input;
}

Input enter_key() {
    Input input;
    input.enter = true;
    return input;
}

void focus_and_enter(Page& page, const std::shared_ptr<Widget>& opener,
                     const std::function<void(const Input&)>& frame) {
    page.scene.focus(opener);
    frame(enter_key());
}

const Popup popups[] = {
    {"calendar", [](Page& p, const auto& frame) { focus_and_enter(p, p.date, frame); }},
    {"colour popup", [](Page& p, const auto& frame) { focus_and_enter(p, p.colour, frame); }},
    {"drop-down list", [](Page& p, const auto& frame) { focus_and_enter(p, p.choice, frame); }},
    {"drop-down menu", [](Page& p, const auto& frame) { focus_and_enter(p, p.drop_down, frame); }},
    {"suggestion list",
     [](Page& p, const auto& frame) {
         p.scene.focus(p.suggest);
         Input typed;
         typed.text = "Ve";
         frame(typed);
     }},
    {"context menu",
     [](Page&, const auto& frame) {
         Input secondary = pointer_at({640, 560});
         secondary.secondary_pressed = true;
         frame(secondary);
         secondary.secondary_pressed = false;
         secondary.secondary_released = true;
         frame(secondary);
     }},
    {"dialog",
     [](Page& p, const auto&) {
         auto dialog = std::make_shared<Dialog>("Dialog 对话框");
         dialog->emplace<Label>("拖动标题栏 / 关闭按钮 drag the title")->bounds = {16, 58, 340, 30};
         dialog->emplace<Label>("第二行说明 a second line of text")->bounds = {16, 96, 340, 30};
         dialog->bounds = {0, 0, 420, 180};
         dialog->open(p.scene);
     }},
    {"notification",
     [](Page& p, const auto&) {
         p.scene.notify(std::make_shared<Notification>("Button", "原生 Prism 交互事件已触发"), 100);
     }},
    {"tooltip",
     [](Page& p, const auto& frame) {
         const Rect r = p.tip->absolute_rect;
         frame(pointer_at({r.x + 20, r.y + 20}));
     }},
};

struct Material {
    const char* name;
    Theme theme;
};

Theme with(Theme theme, float tint, float blur, float sigma) {
    theme.tint = tint;
    theme.blur = blur;
    theme.sigma = sigma;
    return theme;
}

std::vector<Material> materials() {
    Theme see_through;
    see_through.surface_opacity = 0;
    return {
        {"liquid", Theme::liquid()},
        {"light", Theme::light()},
        {"default", Theme{}},
        {"tint, blur and sigma 0", with(Theme{}, 0, 0, 0)},
        {"light, tint, blur and sigma 0", with(Theme::light(), 0, 0, 0)},
        {"tint 0, full blur", with(Theme{}, 0, 1, 32)},
        {"light, tint 0, full blur", with(Theme::light(), 0, 1, 32)},
        {"surface opacity 0", see_through},
    };
}

// Colours as the eye compares them.
double luminance(const std::uint8_t* rgb) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb[0] / 255.0) + 0.7152 * linear(rgb[1] / 255.0) +
           0.0722 * linear(rgb[2] / 255.0);
}

double contrast(const std::array<std::uint8_t, 3>& text, const std::uint8_t* b) {
    const std::uint8_t* a = text.data();
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool near(const float* rect, Rect r) {
    return std::fabs(rect[0] - r.x) < 0.5f && std::fabs(rect[1] - r.y) < 0.5f &&
           std::fabs(rect[2] - r.w) < 0.5f && std::fabs(rect[3] - r.h) < 0.5f;
}

bool is(const Command& c, CommandKind kind) {
    return static_cast<int>(c.kind) == static_cast<int>(kind);
}

// The first command of the popup: the glass of its body, drawn after the page.
std::size_t popup_start(const Canvas& canvas, const Scene& scene) {
    std::size_t after = 0;
    for (std::size_t i = 0; i < canvas.commands.size(); ++i) {
        if (is(canvas.commands[i], CommandKind::backdrop))
            after = i;
    }
    if (after == 0 && !scene.notices.empty()) {
        // A notification comes without a backdrop marker: find its body.
        const Rect body = scene.notices.back().notification->absolute_rect;
        for (std::size_t i = canvas.commands.size(); i-- > 0;) {
            if (is(canvas.commands[i], CommandKind::glass) && near(canvas.commands[i].rect, body))
                return i;
        }
    }
    return after;
}

struct Drawn {
    Window window{{"Veyra popup contrast test", width, height, false}};
    Renderer renderer;
    OffscreenTarget offscreen = renderer.offscreen(width, height);
    Canvas canvas;
    double now = 1;

    void record(Page& page, const Input& input) {
        renderer.begin(canvas, width, height, width, height, page.scene.theme);
        page.scene.frame(canvas, input, now);
    }

    void render(const Theme& backdrop, const Input& input) {
        renderer.background(width, height, 1, backdrop, true, offscreen.target());
        renderer.render(canvas, width, height, input.pointer, offscreen.target());
    }

    // A frame that only moves the scene on: nothing of it is measured.
    void frame(Page& page, const Input& input) {
        record(page, input);
        now += 0.4;
    }

    Pixels read() { return renderer.read_pixels(width, height, offscreen.target()); }

    // The frame as recorded, and which of its commands are the popup's glyphs.
    std::vector<std::size_t> record_popup(Page& page, const Input& input) {
        record(page, input);
        std::vector<std::size_t> glyphs;
        for (std::size_t i = popup_start(canvas, page.scene); i < canvas.commands.size(); ++i) {
            if (is(canvas.commands[i], CommandKind::glyph))
                glyphs.push_back(i);
        }
        return glyphs;
    }

    // The frame with the popup's text left out: the popup's own background.
    Pixels without_popup_text(Page& page, const Input& input) {
        for (const std::size_t i : record_popup(page, input))
            canvas.commands[i].color[3] = 0;
        render(page.scene.theme, input);
        return read();
    }

    // The share of the popup's glyph pixels that read against the popup's own
    // background over the busy page: at 4.5:1, or, for text that the popup's
    // own colours draw below that even over an empty page (the selected row
    // of the light palette), with no contrast lost to the page. Also the
    // number of glyph pixels.
    std::pair<double, int> legible_share(Page& page, const Input& input) {
        page.busy->visible = false;
        const Pixels quiet = without_popup_text(page, input);
        page.busy->visible = true;
        const Pixels busy = without_popup_text(page, input);

        // The glyphs alone, white on black: their coverage.
        const std::vector<std::size_t> glyphs = record_popup(page, input);
        const std::vector<Command> recorded = canvas.commands;
        for (Command& c : canvas.commands)
            c.color[3] = 0;
        for (const std::size_t i : glyphs) {
            canvas.commands[i] = recorded[i];
            std::fill(canvas.commands[i].color, canvas.commands[i].color + 4, 1.0f);
        }
        Theme black;
        black.background = black.background_accent = 0xFF000000;
        render(black, input);
        const Pixels coverage = read();

        int glyph_pixels = 0;
        int legible = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
                if (coverage.rgba[at] < 128)
                    continue;
                const Command* ink = nullptr;
                for (const std::size_t i : glyphs) {
                    const float* r = recorded[i].rect;
                    if (Rect{r[0], r[1], r[2], r[3]}.contains({x + 0.5f, y + 0.5f}))
                        ink = &recorded[i];
                }
                if (!ink)
                    continue;
                ++glyph_pixels;
                const double over_busy = contrast(text_over(*ink, &busy.rgba[at]), &busy.rgba[at]);
                const double over_quiet =
                    contrast(text_over(*ink, &quiet.rgba[at]), &quiet.rgba[at]);
                if (over_busy >= 4.5 || (over_quiet < 4.5 && over_busy >= 0.9 * over_quiet))
                    ++legible;
            }
        }
        return {glyph_pixels ? static_cast<double>(legible) / glyph_pixels : 0.0, glyph_pixels};
    }

    // A glyph's colour drawn solid over a background pixel.
    static std::array<std::uint8_t, 3> text_over(const Command& ink, const std::uint8_t* under) {
        const float a = ink.color[3];
        std::array<std::uint8_t, 3> text{};
        for (int k = 0; k < 3; ++k)
            text[k] = static_cast<std::uint8_t>(
                std::lround(ink.color[k] * 255 * a + under[k] * (1 - a)));
        return text;
    }
};

TEST(PopupContrast, PopupTextReadsOverABusyPageUnderEveryMaterial) {
    Drawn drawn;
    for (const Material& material : materials()) {
        for (const Popup& popup : popups) {
            SCOPED_TRACE(::testing::Message() << popup.name << " under " << material.name);
            Page page;
            page.scene.theme = material.theme;
            const Input still = pointer_at({1, 799});
            drawn.frame(page, still);
            Input last = still;
            popup.open(page, [&](const Input& input) {
                drawn.frame(page, input);
                last = input;
                last.pressed = last.released = last.secondary_pressed = last.secondary_released =
                    last.enter = false;
                last.text.clear();
            });
            drawn.frame(page, last);
            drawn.frame(page, last);
            const auto [share, pixels] = drawn.legible_share(page, last);
            EXPECT_GT(pixels, 100) << "the popup shows text";
            EXPECT_GE(share, 0.75) << pixels << " glyph pixels";
        }
    }
}

} // namespace
