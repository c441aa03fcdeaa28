#pragma once

#include "widgets/widget.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veyra::ui {

// A labelled tree node that owns its children and keeps its own expanded and
// selected flags. Inside a TreeView it is data; on its own it is a one-row
// widget.
class TreeNode : public Widget {
public:
    std::vector<std::shared_ptr<TreeNode>> children;
    bool expanded = true;
    bool selected = false;

    explicit TreeNode(std::string label = "Node");
    ~TreeNode() override;

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    FocusShape focus_shape(const Theme& theme) const override;

    // Throws std::invalid_argument "Tree cycle" for a null or self child and
    // "Tree cycle/depth" when the child's subtree holds this node, repeats a
    // node or is deeper than the tree limit; nothing changes then.
    void node(std::shared_ptr<TreeNode> child);
};

namespace detail {

// The deepest level a tree walk accepts below its starting node.
inline constexpr int tree_depth_limit = 128;

// The three-character expander prefix shown before a node's label.
const char* tree_prefix(const TreeNode& node);

} // namespace detail

} // namespace veyra::ui
