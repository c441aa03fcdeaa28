#include "catalogue/tree_node.hpp"

#include "core/canvas.hpp"
#include "widgets/key_codes.hpp"

#include <stdexcept>
#include <unordered_set>

namespace veyra::ui {

namespace {

// Walks the whole subtree below `node`, expanded or not, and refuses what
// would make the parent reach itself, reach a node twice or grow too deep.
void check_subtree(const TreeNode* node, const TreeNode* parent, int depth,
                   std::unordered_set<const TreeNode*>& visited) {
    // A null entry can only come from editing `children` directly.
    if (!node || depth > detail::tree_depth_limit || node == parent || !visited.insert(node).second)
        throw std::invalid_argument("Tree cycle/depth");
    for (const auto& child : node->children)
        check_subtree(child.get(), parent, depth + 1, visited);
}

} // namespace

namespace detail {

const char* tree_prefix(const TreeNode& node) {
    if (node.children.empty())
        return "   ";
    return node.expanded ? "\u2212  " : "+  ";
}

} // namespace detail

TreeNode::TreeNode(std::string label) : Widget(std::move(label)) {
    focusable = true;
    bounds.h = 34;
}

TreeNode::~TreeNode() = default;

ControlKind TreeNode::kind() const {
    return ControlKind::TreeNode;
}

const char* TreeNode::class_name() const {
    return "TreeNode";
}

void TreeNode::node(std::shared_ptr<TreeNode> child) {
    if (!child || child.get() == this)
        throw std::invalid_argument("Tree cycle");
    std::unordered_set<const TreeNode*> visited;
    check_subtree(child.get(), this, 0, visited);
    children.push_back(std::move(child));
}

void TreeNode::event(Event& event) {
    if (event.type == EventType::release && absolute_rect.contains(event.pos)) {
        if (event.pos.x < absolute_rect.x + 30 && !children.empty())
            expanded = !expanded;
        selected = true;
        changed();
        activate();
        event.handled = true;
        return;
    }
    if (event.type != EventType::key)
        return;
    switch (event.key) {
    case key_right:
        expanded = true;
        break;
    case key_left:
        expanded = false;
        break;
    case key_enter:
        expanded = !expanded;
        break;
    default:
        return;
    }
    selected = true;
    changed();
    event.handled = true;
}

FocusShape TreeNode::focus_shape(const Theme&) const {
    return {absolute_rect, 7};
}

void TreeNode::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    if (selected)
        context.canvas.fill(r, theme.selection, 7);
    context.canvas.text(detail::tree_prefix(*this) + text, {r.x + 8, r.y + (r.h - 14) / 2}, 14,
                        selected ? theme.on_accent : theme.text, 400);
}

} // namespace veyra::ui
