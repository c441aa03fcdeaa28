// The cards of a category page: two columns of live controls.
#include "gallery/gallery.hpp"

#include "catalogue/control_catalogue.hpp"
#include "widgets/button.hpp"
#include "widgets/card.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/dialog.hpp"
#include "widgets/drag_bar.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scroll_pane.hpp"
#include "widgets/search_field.hpp"

#include <algorithm>
#include <string>

namespace gallery {

using namespace veyra::ui;

namespace {

// Cards sit in two columns 490 apart, so a 474-wide card leaves a 16-unit gap; rows are also 16
// apart.
constexpr float card_width = 474;
constexpr float column_pitch = 490;
constexpr float row_gap = 16;
constexpr float smallest_card = 112;
// A card is its control's height plus 70 (54 above the control, 16 below), plus 44 more for an
// open button at h + 64; e.g. h = 36 without a button gives 106, which is raised to 112.
constexpr float card_chrome = 70;
constexpr float open_button_room = 44;
// 442 is the card's inner width (474 less 16 padding on each side); a control narrower than 280 is
// widened to 380 unless its kind keeps a narrow width, and none is narrower than 40.
constexpr float widest_control = 442;
constexpr float narrowest_kept = 280;
constexpr float widened_width = 380;
constexpr float control_floor = 40;

constexpr float container_height = 150;

// The height a container's laid-out children need: a card's subtitle pushes
// its content lower than the container height leaves room for.
float fitted_height(Gallery& lab, Panel& container) {
    // Layout first, so the children's bounds read below are current.
    container.layout(lab);
    float bottom = 0;
    for (const auto& child : container.children) {
        if (child->visible)
            bottom = std::max(bottom, child->bounds.y + child->bounds.h);
    }
    // E.g. a lowest visible child ending at 180 with padding 16 gives 196; with no visible child
    // the result is 150.
    return std::max(container_height, bottom + container.padding);
}

float preferred_height(Gallery& lab, ControlKind kind, Widget& control) {
    switch (kind) {
    case ControlKind::Panel:
    case ControlKind::GroupBox:
    case ControlKind::Accordion:
    case ControlKind::TabPage:
    case ControlKind::Card:
        return fitted_height(lab, static_cast<Panel&>(control));
    case ControlKind::Tabs:
    case ControlKind::SplitPane:
    case ControlKind::ScrollPane:
        return container_height;
    case ControlKind::Dialog:
    case ControlKind::Modal:
        return 130;
    case ControlKind::MessageBox:
        return 190;
    case ControlKind::CommandPalette:
        return 250;
    default:
        return control.bounds.h;
    }
}

bool keeps_narrow_width(ControlKind kind) {
    switch (kind) {
    case ControlKind::IconButton:
    case ControlKind::Avatar:
    case ControlKind::Badge:
    case ControlKind::SpinnerIndicator:
    case ControlKind::RingProgress:
        return true;
    default:
        return false;
    }
}

float card_control_width(ControlKind kind, const Widget& control) {
    const float w = std::max(control.bounds.w, control_floor);
    // E.g. a 200-wide button becomes 380, a 56-wide badge keeps 56, and a 500-wide control is cut
    // to 442.
    if (w >= widest_control)
        return widest_control;
    if (w >= narrowest_kept || keeps_narrow_width(kind))
        return w;
    return widened_width;
}

bool opens_as_overlay(const Widget& control) {
    return dynamic_cast<const Dialog*>(&control) || dynamic_cast<const PopupMenu*>(&control);
}

// Opens a new control of the kind, filled the same way, rather than the one in the card; a command
// palette also gets its query focused, and a menu opens at a fixed point.
void open_fresh(Gallery& lab, ControlKind kind) {
    const auto control = make_control(kind);
    lab.fill(control);
    if (const auto dialog = std::dynamic_pointer_cast<Dialog>(control)) {
        dialog->open(lab);
        if (const auto commands = std::dynamic_pointer_cast<CommandPalette>(control))
            lab.focus(commands->query);
    } else if (const auto menu = std::dynamic_pointer_cast<PopupMenu>(control)) {
        menu->open(lab, {700, 160}, false);
    }
}

std::shared_ptr<RightClickMenu> card_menu(Gallery& lab, const std::string& name) {
    auto menu = std::make_shared<RightClickMenu>();
    // The lambda holds lab by reference, so the menu must not outlive the Gallery.
    menu->item("查看 / " + name, [&lab] { lab.announce("右键菜单操作"); });
    menu->checked("勾选示例", true, nullptr);
    return menu;
}

} // namespace

void build_category_page(Gallery& lab, const std::string& category) {
    float y = 0;
    float row_height = 0;
    int index = 0;
    // Only rows of this category become cards, and index counts only those, so the columns
    // alternate within the page.
    for (const ControlDescriptor& row : control_registry()) {
        if (category != row.category)
            continue;
        const auto control = row.factory();
        lab.fill(control);
        // Filled before measuring, because content such as a container's children changes the
        // preferred height.
        const float h = preferred_height(lab, row.kind, *control);
        const bool with_open = opens_as_overlay(*control);
        const float height =
            std::max(h + card_chrome + (with_open ? open_button_room : 0), smallest_card);
        // Every second card starts a new row, moved down by the tallest card of the row just
        // finished plus the gap; e.g. card 2 goes below cards 0 and 1.
        if (index > 0 && index % 2 == 0) {
            y += row_height + row_gap;
            row_height = 0;
        }
        const std::string name = row.name;
        auto card = lab.content->emplace<Card>(std::to_string(row.number) + " / " + name);
        card->bounds = {static_cast<float>(index % 2) * column_pitch, y, card_width, height};
        card->padding = 16;
        control->id = "control." + name;
        control->bounds = {16, 54, card_control_width(row.kind, *control), h};
        card->add(control);
        card->context_menu = card_menu(lab, name);
        // The drag bar is aimed at its own card, so dragging it moves the card.
        if (const auto bar = std::dynamic_pointer_cast<DragBar>(control))
            bar->target = card;
        if (with_open) {
            auto open = card->emplace<Button>("打开 / " + name);
            open->bounds = {16, h + 64, 260, 32};
            // kind is captured by value and lab by reference; each click builds a fresh control.
            open->on_activate = [&lab, kind = row.kind](Widget&) { open_fresh(lab, kind); };
        }
        row_height = std::max(row_height, height);
        ++index;
    }
}

} // namespace gallery
