#include "catalogue/tree_view.hpp"

#include "core/canvas.hpp"
#include "widgets/glass_face.hpp"
#include "widgets/key_codes.hpp"

#include <algorithm>
#include <cmath>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace veyra::ui {

namespace {

constexpr float row_height = 34;
constexpr float inset = 6;       // padding between the glass edge and the rows
constexpr float wheel_step = 68; // two rows per notch
constexpr float indent = 20;     // per depth level
constexpr float expander = 36;   // width of the expander hot area at depth 0

} // namespace

TreeView::TreeView() {
    focusable = true;
    bounds = {0, 0, 260, 220};
}

TreeView::~TreeView() = default;

ControlKind TreeView::kind() const {
    return ControlKind::TreeView;
}

const char* TreeView::class_name() const {
    return "TreeView";
}

void TreeView::root(std::shared_ptr<TreeNode> node) {
    if (!node)
        throw std::invalid_argument("Null tree root");
    roots.push_back(std::move(node));
    try {
        list();
    } catch (...) {
        // An invalid root must not stay, or every later paint and event throws.
        roots.pop_back();
        throw;
    }
}

std::vector<TreeView::Row> TreeView::rows() const {
    const auto slots = list();
    std::vector<Row> result;
    result.reserve(slots.size());
    for (const Slot& slot : slots)
        result.push_back({*slot.node, slot.depth});
    return result;
}

int TreeView::visible_rows() const {
    return static_cast<int>(list().size());
}

void TreeView::select(std::shared_ptr<TreeNode> node) {
    const auto slots = list();
    const bool listed = std::any_of(slots.begin(), slots.end(), [&](const Slot& slot) {
        return slot.node->get() == node.get();
    });
    if (node && !listed)
        throw std::invalid_argument("Node not visible in tree");
    if (selected_node)
        selected_node->selected = false;
    selected_node = std::move(node);
    if (selected_node)
        selected_node->selected = true;
    changed();
}

std::vector<TreeView::Slot> TreeView::list() const {
    // Paint and every event walk the whole forest, so the visited set draws
    // its nodes from one arena instead of one allocation per node.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_set<const TreeNode*> visited(&arena);
    std::vector<Slot> slots;
    const auto walk = [&](const auto& self, const std::shared_ptr<TreeNode>& node,
                          int depth) -> void {
        if (!node || depth > detail::tree_depth_limit || !visited.insert(node.get()).second)
            throw std::invalid_argument("Tree cycle/depth");
        slots.push_back({&node, depth});
        if (!node->expanded)
            return;
        for (const auto& child : node->children)
            self(self, child, depth + 1);
    };
    for (const auto& node : roots)
        walk(walk, node, 0);
    return slots;
}

float TreeView::clamped_scroll(float offset, std::size_t row_count) const {
    if (!std::isfinite(offset))
        return 0;
    const float overflow = row_height * static_cast<float>(row_count) + 2 * inset - bounds.h;
    return std::clamp(offset, 0.0f, std::max(overflow, 0.0f));
}

int TreeView::current_index(const std::vector<Slot>& slots) const {
    const auto found = std::find_if(slots.begin(), slots.end(), [this](const Slot& slot) {
        return slot.node->get() == selected_node.get();
    });
    if (!selected_node || found == slots.end())
        return 0;
    return static_cast<int>(found - slots.begin());
}

void TreeView::press(const Event& event, const std::vector<Slot>& slots) {
    const double index = std::trunc(
        (static_cast<double>(event.pos.y) - absolute_rect.y - inset + scroll) / row_height);
    if (!(index >= 0 && index < static_cast<double>(slots.size())))
        return;
    const Slot& slot = slots[static_cast<std::size_t>(index)];
    // Copied first: select runs the change callback, which may edit the forest.
    const std::shared_ptr<TreeNode> node = *slot.node;
    const float expander_right =
        absolute_rect.x + expander + indent * static_cast<float>(slot.depth);
    if (event.pos.x < expander_right && !node->children.empty())
        node->expanded = !node->expanded;
    select(node);
}

bool TreeView::handle_key(int key, const std::vector<Slot>& slots) {
    const int last = static_cast<int>(slots.size()) - 1;
    const int current = current_index(slots);
    int target = 0;
    switch (key) {
    case key_home:
        target = 0;
        break;
    case key_end:
        target = last;
        break;
    case key_up:
        target = current - 1;
        break;
    case key_down:
        target = current + 1;
        break;
    case key_left:
    case key_right:
        (*slots[static_cast<std::size_t>(current)].node)->expanded = key == key_right;
        changed();
        return true;
    default:
        return false;
    }
    target = std::clamp(target, 0, last);
    select(*slots[static_cast<std::size_t>(target)].node);
    const float top = row_height * static_cast<float>(target);
    scroll = std::min(scroll, top);
    if (top + row_height > scroll + bounds.h - 2 * inset)
        scroll = top + row_height - bounds.h + 2 * inset;
    return true;
}

void TreeView::event(Event& event) {
    const auto slots = list();
    switch (event.type) {
    case EventType::press:
        press(event, slots);
        event.handled = true;
        break;
    case EventType::wheel: {
        // A wheel that moves nothing is left to the enclosing pane.
        const float next = clamped_scroll(scroll - wheel_step * event.wheel, slots.size());
        event.handled = next != scroll;
        scroll = next;
        break;
    }
    case EventType::key:
        if (!slots.empty() && handle_key(event.key, slots))
            event.handled = true;
        break;
    default:
        break;
    }
}

FocusShape TreeView::focus_shape(const Theme& theme) const {
    return {absolute_rect, theme.panel_radius};
}

void TreeView::paint(PaintContext& context) {
    Canvas& canvas = context.canvas;
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    glass_face(canvas, r, theme, theme.panel_radius);
    const auto slots = list();
    scroll = clamped_scroll(scroll, slots.size());
    canvas.push_clip({r.x + inset, r.y + inset, std::max(r.w - 2 * inset, 0.0f),
                      std::max(r.h - 2 * inset, 0.0f)},
                     8);
    const double count = static_cast<double>(slots.size());
    const double first = std::max(std::trunc(scroll / row_height), 0.0f);
    const double last = std::min(count, first + std::trunc(r.h / row_height) + 2);
    std::string line; // one buffer for every row's prefixed label
    for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(last); ++i) {
        const TreeNode& node = **slots[i].node;
        const bool chosen = &node == selected_node.get();
        const float top = r.y + inset + row_height * static_cast<float>(i) - scroll;
        const float left = r.x + inset;
        if (chosen)
            canvas.fill({left, top, std::max(r.w - 2 * inset, 0.0f), row_height}, theme.selection,
                        7);
        line.assign(detail::tree_prefix(node)).append(node.text);
        canvas.text(line, {left + 8 + indent * static_cast<float>(slots[i].depth), top + 10}, 14,
                    chosen ? theme.on_accent : theme.text, 400);
    }
    canvas.pop_clip();
}

} // namespace veyra::ui
