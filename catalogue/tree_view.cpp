/*
 * Flattens a forest of tree nodes into indented rows, and paints, scrolls and drives them with
 * pointer and keys. The view owns its roots list, so any change below the roots reaches
 * tree_changed. That call only marks the rows stale and drops a selection that left the forest.
 * list() rebuilds the rows and the node-to-row map lazily on next use. Rows keep raw node pointers
 * that stay valid only while the listing is current, so handlers take a shared pointer before
 * anything that can change the forest.
 */
#include "catalogue/tree_view.hpp"

#include "core/canvas.hpp"
#include "widgets/glass_face.hpp"
#include "core/key_codes.hpp"
#include "core/list_keys.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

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
    // Rows already listed stay valid: only the new root's need listing.
    const bool extend = listed;
    // Read before the push because push_back notifies this view, and tree_changed clears listed.
    roots.push_back(std::move(node));
    try {
        if (extend) {
            list_root(roots.back());
            // Set again because the push cleared it; the earlier rows plus the new root's rows are
            // now current.
            listed = true;
        } else {
            list();
        }
    } catch (...) {
        // An invalid root must not stay, or every later paint and event throws.
        roots.pop_back();
        throw;
    }
}

std::vector<TreeView::Row> TreeView::rows() const {
    // May throw "Tree cycle/depth" when the forest has become invalid since the last listing.
    const auto& listed_rows = list();
    std::vector<Row> result;
    result.reserve(listed_rows.size());
    // Shared pointers let the returned rows outlive a later relisting.
    for (const Slot& slot : listed_rows)
        result.push_back({slot.shared(), slot.depth});
    return result;
}

int TreeView::visible_rows() const {
    return static_cast<int>(list().size());
}

void TreeView::select(std::shared_ptr<TreeNode> node) {
    // Listed first, so row_of is current for the visibility check; a hidden or removed node fails
    // it.
    list();
    if (node && !row_of.contains(node.get()))
        throw std::invalid_argument("Node not visible in tree");
    if (selected_node)
        selected_node->selected = false;
    selected_node = std::move(node);
    if (selected_node)
        selected_node->selected = true;
    changed();
}

std::shared_ptr<TreeNode> TreeView::Slot::shared() const {
    // The forest holds every listed node by shared_ptr, so this pointer shares that ownership.
    return std::static_pointer_cast<TreeNode>(node->shared_from_this());
}

void TreeView::tree_changed(std::uint64_t) {
    listed = false;
    // Checked at the change, so that no call in between sees a removed node selected.
    if (selected_node && !in_forest(*selected_node)) {
        selected_node->selected = false;
        selected_node.reset();
        changed();
    }
}

bool TreeView::in_forest(const TreeNode& node) const {
    // Climbs the holders from the node; reaching this view means some chain of lists still leads
    // from a root down to it.
    const TreeChangeListener* self = this;
    return node.find_holder([self](const TreeChangeListener& holder) { return &holder == self; });
}

const std::vector<TreeView::Slot>& TreeView::list() const {
    if (listed)
        return slots;
    // Both are cleared together, so no stale row index outlives its slot.
    slots.clear();
    row_of.clear();
    for (const auto& node : roots)
        list_root(node);
    listed = true;
    return slots;
}

void TreeView::list_root(const std::shared_ptr<TreeNode>& root) const {
    const auto walk = [this](const auto& self, const std::shared_ptr<TreeNode>& node,
                             int depth) -> void {
        // emplace fails for a node already listed, which catches shared nodes and cycles among
        // expanded nodes.
        if (!node || depth > detail::tree_depth_limit ||
            !row_of.emplace(node.get(), slots.size()).second)
            throw std::invalid_argument("Tree cycle/depth");
        slots.push_back({node.get(), depth});
        // A collapsed node's children get no rows and are not walked, so their subtree is not
        // checked here.
        if (!node->expanded)
            return;
        for (const auto& child : node->children)
            self(self, child, depth + 1);
    };
    walk(walk, root, 0);
}

float TreeView::clamped_scroll(float offset, std::size_t row_count) const {
    if (!std::isfinite(offset))
        return 0;
    // With 10 rows in the default 220 px height: 340 + 12 - 220 = 132, the largest scroll allowed;
    // a non-finite offset resets to the top.
    const float overflow = row_height * static_cast<float>(row_count) + 2 * inset - bounds.h;
    return std::clamp(offset, 0.0f, std::max(overflow, 0.0f));
}

int TreeView::current_index() const {
    if (!selected_node)
        return 0;
    if (const auto found = row_of.find(selected_node.get()); found != row_of.end())
        return static_cast<int>(found->second);
    // A collapse hid the selection: its nearest listed ancestor, the collapsed
    // node, stands for it, so the keys go on from where it was.
    std::size_t index = 0;
    // Nearest holders come first, so the closest listed ancestor wins; if none is listed, the
    // index stays 0.
    selected_node->find_holder([this, &index](const TreeChangeListener& holder) {
        const auto* node = dynamic_cast<const TreeNode*>(&holder);
        const auto found = node ? row_of.find(node) : row_of.end();
        if (found == row_of.end())
            return false;
        index = found->second;
        return true;
    });
    return static_cast<int>(index);
}

int TreeView::page_rows() const {
    // Default height: (220 - 12) / 34 = 6.1, which is 6 whole rows per page.
    return static_cast<int>(std::max(bounds.h - 2 * inset, 0.0f) / row_height);
}

void TreeView::press(const Event& event, const std::vector<Slot>& rows) {
    // A press 50 px below the top at scroll 0 gives (50 - 6) / 34 = 1.29, which is row 1.
    const double index = std::trunc(
        (static_cast<double>(event.pos.y) - absolute_rect.y - inset + scroll) / row_height);
    // Written negated so that a NaN index is also refused.
    if (!(index >= 0 && index < static_cast<double>(rows.size())))
        return;
    const Slot& slot = rows[static_cast<std::size_t>(index)];
    // Copied first: select runs the change callback, which may edit the forest.
    const std::shared_ptr<TreeNode> node = slot.shared();
    const float expander_right =
        absolute_rect.x + expander + indent * static_cast<float>(slot.depth);
    if (event.pos.x < expander_right && !node->children.empty())
        node->expanded = !node->expanded;
    select(node);
}

bool TreeView::handle_key(int key, const std::vector<Slot>& rows) {
    // With no selection the first row counts as current, so Down goes to the second.
    const int current = current_index();
    if (key == key_left || key == key_right) {
        // The current row may be the collapsed ancestor that stands for a hidden selection; rows
        // is not read again after this write.
        rows[static_cast<std::size_t>(current)].node->expanded = key == key_right;
        changed();
        return true;
    }
    const auto target = list_key_row(key, current, static_cast<int>(rows.size()), page_rows());
    // A key that list_key_row gives no target leaves the event unhandled.
    if (!target)
        return false;
    select(rows[static_cast<std::size_t>(*target)].shared());
    // Keeps the new row in sight: scroll up to its top, or down until its bottom meets the inner
    // bottom. Row 8 at 220 px: 272 + 34 - 208 = 98.
    const float top = row_height * static_cast<float>(*target);
    scroll = std::min(scroll, top);
    if (top + row_height > scroll + bounds.h - 2 * inset)
        scroll = top + row_height - bounds.h + 2 * inset;
    return true;
}

void TreeView::event(Event& event) {
    // rows refers to the view's own listing, so each handler reads it only before anything that
    // can change the forest.
    const auto& rows = list();
    switch (event.type) {
    case EventType::press:
        press(event, rows);
        event.handled = true;
        break;
    case EventType::wheel: {
        // A wheel that moves nothing is left to the enclosing pane.
        const float next = clamped_scroll(scroll - wheel_step * event.wheel, rows.size());
        event.handled = next != scroll;
        scroll = next;
        break;
    }
    case EventType::key:
        if (!rows.empty() && handle_key(event.key, rows))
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
    const auto& rows = list();
    // Clamped here too, because the row count or height may have changed since the last event.
    scroll = clamped_scroll(scroll, rows.size());
    canvas.push_clip({r.x + inset, r.y + inset, std::max(r.w - 2 * inset, 0.0f),
                      std::max(r.h - 2 * inset, 0.0f)},
                     8);
    const double count = static_cast<double>(rows.size());
    // Only rows in sight are drawn: the first one under the scroll offset, plus as many as the
    // height holds and two more for partial rows at both edges.
    const double first = std::max(std::trunc(scroll / row_height), 0.0f);
    // Scroll 50 in 220 px: first is 1, and last is min(count, 1 + 6 + 2 = 9).
    const double last = std::min(count, first + std::trunc(r.h / row_height) + 2);
    std::string line; // one buffer for every row's prefixed label
    for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(last); ++i) {
        const TreeNode& node = *rows[i].node;
        const bool chosen = &node == selected_node.get();
        const float top = r.y + inset + row_height * static_cast<float>(i) - scroll;
        const float left = r.x + inset;
        if (chosen)
            canvas.fill({left, top, std::max(r.w - 2 * inset, 0.0f), row_height}, theme.selection,
                        7);
        // assign then append reuse the buffer's capacity across rows.
        line.assign(detail::tree_prefix(node)).append(node.text);
        canvas.text(line, {left + 8 + indent * static_cast<float>(rows[i].depth), top + 10}, 14,
                    chosen ? theme.on_accent : theme.text, 400);
    }
    canvas.pop_clip();
}

} // namespace veyra::ui
