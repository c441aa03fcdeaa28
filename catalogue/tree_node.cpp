/*
 * Keeps tree nodes and the views that show them in step. Every edit of a children list or an
 * expanded flag draws a fresh stamp and passes it up through the node's holders: the owners of the
 * lists that contain it, which are parent nodes or views. A TreeNodeList adds its owner to each
 * node's holders when it takes the node in, and removes it when the node leaves. node() walks a
 * non-leaf child's whole subtree for cycles, repeats and depth before adding it. find_holder
 * climbs the holders breadth first. On its own, a TreeNode also handles pointer and key input as
 * one row.
 */
#include "catalogue/tree_node.hpp"

#include "core/canvas.hpp"
#include "core/key_codes.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <deque>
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
    // visited is shared by the whole walk, so a node reachable by two paths is refused as well as
    // a true cycle; depth counts from the child being added.
    for (const auto& child : node->children)
        check_subtree(child.get(), parent, depth + 1, visited);
}

} // namespace

namespace detail {

const char* tree_prefix(const TreeNode& node) {
    if (node.children.empty())
        return "   ";
    // A leaf gets blanks of the same width, so its label lines up with those of its siblings that
    // have expanders.
    return node.expanded ? "\u2212  " : "+  ";
}

std::uint64_t next_tree_stamp() {
    static std::atomic<std::uint64_t> last{0};
    // Only uniqueness matters, so relaxed order is enough; adding one makes the first stamp 1,
    // never the 0 that last_stamp starts at.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace detail

TreeNodeList::~TreeNodeList() {
    // The holder is going: unlink without telling it.
    for (const auto& node : nodes_)
        unlink(node);
}

TreeNodeList& TreeNodeList::operator=(std::vector<value_type> nodes) {
    // New nodes are linked before the old ones are unlinked: a node in both lists ends with
    // exactly one holder entry from this list, not zero.
    for (const auto& node : nodes)
        link(node);
    for (const auto& node : nodes_)
        unlink(node);
    nodes_ = std::move(nodes);
    // Told after nodes_ holds the new contents, so a view that relists at once sees them.
    tell_holder();
    return *this;
}

void TreeNodeList::push_back(value_type node) {
    link(node);
    nodes_.push_back(std::move(node));
    tell_holder();
}

TreeNodeList::const_iterator TreeNodeList::insert(const_iterator at, value_type node) {
    link(node);
    const auto inserted = nodes_.insert(at, std::move(node));
    tell_holder();
    return inserted;
}

TreeNodeList::const_iterator TreeNodeList::erase(const_iterator at) {
    // Single removal goes through the range form, so both unlink the same way.
    return erase(at, at + 1);
}

TreeNodeList::const_iterator TreeNodeList::erase(const_iterator first, const_iterator last) {
    // Unlinked while the iterators still point at live elements, before the vector shifts them.
    for (auto it = first; it != last; ++it)
        unlink(*it);
    const auto after = nodes_.erase(first, last);
    tell_holder();
    return after;
}

void TreeNodeList::pop_back() {
    erase(nodes_.end() - 1);
}

void TreeNodeList::clear() {
    erase(nodes_.begin(), nodes_.end());
}

void TreeNodeList::link(const value_type& node) {
    if (node)
        node->holders.push_back(holder_);
}

void TreeNodeList::unlink(const value_type& node) {
    if (!node)
        return;
    auto& holders = node->holders;
    // find returns the first match, so one entry goes and a node held twice by this list keeps the
    // other.
    holders.erase(std::find(holders.begin(), holders.end(), holder_));
}

void TreeNodeList::tell_holder() {
    holder_->tree_changed(detail::next_tree_stamp());
}

TreeFlag& TreeFlag::operator=(bool value) {
    if (value != value_) {
        value_ = value;
        // Only a real change notifies; assigning the current value costs no relisting.
        node_.tree_changed(detail::next_tree_stamp());
    }
    return *this;
}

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
    // A leaf can hold nothing to refuse: building a tree leaf by leaf walks nothing.
    if (!child->children.empty()) {
        // Leaves need no walk: a leaf can only form a cycle by being this node, which was checked
        // above.
        std::unordered_set<const TreeNode*> visited;
        check_subtree(child.get(), this, 0, visited);
    }
    // The list's push_back links the child and notifies, so a view showing this node relists.
    children.push_back(std::move(child));
}

void TreeNode::tree_changed(std::uint64_t stamp) {
    // A node held in several places, or in a cycle, passes each change on once.
    if (stamp == last_stamp)
        return;
    last_stamp = stamp;
    // Each holder is a parent node, which forwards the same stamp upward, or a view, which marks
    // its rows stale.
    for (TreeChangeListener* holder : holders)
        holder->tree_changed(stamp);
}

bool TreeNode::find_holder(const std::function<bool(const TreeChangeListener&)>& visit) const {
    // Breadth first, so holders nearer this node are visited before those of its ancestors.
    std::deque<const TreeNode*> nodes{this};
    std::unordered_set<const TreeChangeListener*> seen;
    while (!nodes.empty()) {
        const TreeNode* node = nodes.front();
        nodes.pop_front();
        for (const TreeChangeListener* holder : node->holders) {
            if (!seen.insert(holder).second)
                continue;
            if (visit(*holder))
                return true;
            // Only node holders are climbed further; reaching a view ends that path.
            if (const auto* parent = dynamic_cast<const TreeNode*>(holder))
                nodes.push_back(parent);
        }
    }
    return false;
}

int TreeNode::part_at(Vec2 point) const {
    return absolute_rect.contains(point) ? 0 : no_part;
}

void TreeNode::event(Event& event) {
    if (event.type == EventType::press) {
        // A press is handled only when it lands on the row; the action waits for the matching
        // release.
        event.handled = press_part(event.pos) != no_part;
        return;
    }
    if (event.type == EventType::release && released_part(event.pos) != no_part) {
        // The leftmost 30 px act as the expander; a leaf has nothing to toggle there, but a click
        // on it still selects it.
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
    case key_space:
        expanded = !expanded;
        break;
    default:
        // Other keys leave the event unhandled, so it can go on to other widgets.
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
    // For the default 34 px row, the 14 px text starts (34 - 14) / 2 = 10 px below the top.
    context.canvas.text(detail::tree_prefix(*this) + text, {r.x + 8, r.y + (r.h - 14) / 2}, 14,
                        selected ? theme.on_accent : theme.text, 400);
}

} // namespace veyra::ui
