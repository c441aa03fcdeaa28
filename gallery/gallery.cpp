/*
 * Builds the component lab scene: a fixed header, a sidebar of the page names, a scroll pane for
 * the page's content, and a command palette. The palette has one command per page plus one that
 * zeroes the frost settings. Every page change goes through select. When the sidebar disagrees
 * with the requested page, select hands the change to the sidebar, whose on_select callback comes
 * back into select. Only once they agree does it drop the old focus, overlays and content and run
 * a page builder. The last page is always the material page.
 */
#include "gallery/gallery.hpp"

#include "catalogue/combo_select.hpp"
#include "core/canvas.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/label.hpp"
#include "widgets/notification.hpp"
#include "widgets/panel.hpp"
#include "widgets/scroll_pane.hpp"

#include <algorithm>

namespace gallery {

using namespace veyra::ui;

namespace {

// The material hint is the subtitle of the last page only; every other page shows the category
// hint.
constexpr const char* material_hint =
    "把 Tint、Blur 拉到 0：观察真实背景折射，Refraction 控制扭曲强度。";
constexpr const char* category_hint = "卡片中都是可以直接操作的实时控件 / 滚动查看更多";

// The frosted starting theme; the material page's buttons and the render-all refraction run later
// overwrite its blur, sigma and tint.
Theme lab_theme() {
    Theme theme;
    theme.blur = 0.95f;
    theme.tint = 0.35f;
    theme.accent = 0xFFC3DCF2;
    theme.selection = 0xB8BBD4E9;
    theme.background = 0xFF162028;
    theme.background_accent = 0xFF35434D;
    return theme;
}

// A secondary line in the muted text colour of the theme in use, so that it
// follows the lab's theme when the material page changes it.
class Caption final : public Label {
public:
    using Label::Label;

    void paint(PaintContext& context) override {
        // Centres the text vertically in its box: a box of height 22 with size 11 puts the text
        // 5.5 below the box's top.
        const Rect r = absolute_rect;
        context.canvas.text(text, {r.x, r.y + (r.h - size) / 2}, size, context.theme.text_muted,
                            weight);
    }
};

// Kind lets a Caption be made through the same path. The result is returned as a Label pointer so
// callers can set weight or text either way.
template <class Kind = Label>
std::shared_ptr<Label> add_label(Panel& root, std::string text, Rect bounds, float size) {
    auto label = root.emplace<Kind>(std::move(text));
    label->bounds = bounds;
    label->size = size;
    return label;
}

// Clears the same three settings as the material page's zeroing button, but it does not sync a
// settings panel, so the page has to be rebuilt afterwards.
void zero_frost(Theme& theme) {
    theme.blur = 0;
    theme.sigma = 0;
    theme.tint = 0;
}

} // namespace

std::string notification_body() {
    return std::string("原生 ") + edition + " 交互事件已触发";
}

Gallery::Gallery() {
    theme = lab_theme();
    pages = {"基础", "输入", "数值", "选择",       "布局",
             "导航", "数据", "反馈", "菜单与弹层", "材质配置"};

    Panel& base = root();
    add_label(base, "VeyraUI", {28, 18, 330, 50}, 36)->weight = 600;
    add_label<Caption>(base, std::string(edition) + " COMPONENT LAB / " + version,
                       {28, 69, 400, 22}, 11);
    sidebar = base.emplace<Sidebar>(pages);
    sidebar->bounds = {24, 116, 204, 440};
    sidebar->item_height = 42;
    // Clicking the sidebar re-enters select with the sidebar already showing that page, so the
    // content is rebuilt directly.
    sidebar->on_select = [this](int index) { select(index); };
    add_label(base, "Tab 切换焦点 / Ctrl+K 命令", {28, 724, 216, 28}, 11);
    title = add_label(base, "", {266, 24, 980, 42}, 25);
    title->weight = 600;
    subtitle = add_label<Caption>(base, "", {266, 70, 980, 26}, 12);
    content = base.emplace<ScrollPane>();
    content->bounds = {256, 116, 996, 656};
    content->glass = false;
    content->padding = 0;

    palette = std::make_shared<CommandPalette>();
    // With ten pages, last is 9; the refraction command captures it by value.
    const int last = static_cast<int>(pages.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // The sidebar is moved first, so the following select finds the sidebar in agreement and
        // builds the page itself.
        palette->command("切换到 / " + pages[static_cast<std::size_t>(i)], [this, i] {
            sidebar->select(i);
            select(i);
        });
    }
    // The theme is zeroed before the material page is rebuilt. Its settings panel is constructed
    // from the theme, so it shows the zeros. This holds even when the material page is already
    // open, because select rebuilds the content every time.
    palette->command("真实折射 / Tint、Blur 归零", [this, last] {
        zero_frost(theme);
        sidebar->select(last);
        select(last);
    });
    // Builds the first page, going through the sidebar's callback if the sidebar does not yet show
    // page 0.
    select(0);
}

Gallery::~Gallery() = default;

void Gallery::select(int page) {
    const int last = static_cast<int>(pages.size()) - 1;
    // For example, -3 becomes 0 and 42 becomes 9.
    page = std::clamp(page, 0, last);
    // The sidebar's callback comes back here, so the content always follows it.
    if (sidebar->selected() != page) {
        sidebar->select(page);
        return;
    }
    // The old page's controls go; a sidebar that changed the page keeps the
    // focus, so Up and Down walk on through the pages.
    if (focused != sidebar)
        focus(nullptr);
    // Closing every overlay keeps a popup of the old page from outliving the controls it belongs
    // to.
    while (!overlays.empty())
        close_top();
    content->clear();
    // Each new page starts at the top, even when the previous page was scrolled.
    content->scroll(0);
    const std::string& name = pages[static_cast<std::size_t>(page)];
    title->text = name;
    subtitle->text = page == last ? material_hint : category_hint;
    if (page == last)
        build_material_page(*this);
    else
        build_category_page(*this, name);
}

void Gallery::announce(const std::string& heading) {
    // The heading changes per call; the body is always the same edition line, shown for 2.5
    // seconds.
    notify(std::make_shared<Notification>(heading, notification_body()), notification_seconds);
}

} // namespace gallery
