#pragma once

#include "catalogue/tree_node.hpp"

#include <memory>
#include <vector>

namespace veyra::ui {

// A scrolling list of every node reachable through expanded nodes of a forest.
// The nodes are not widget children: each call walks them afresh, so flag and
// child changes show at the next paint.
class TreeView : public Widget {
public:
    struct Row {
        std::shared_ptr<TreeNode> node;
        int depth = 0; // 0 for a root
    };

    std::vector<std::shared_ptr<TreeNode>> roots;
    float scroll = 0; // vertical offset in px

    TreeView();
    ~TreeView() override;

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    FocusShape focus_shape(const Theme& theme) const override;

    // Throws std::invalid_argument "Null tree root", or "Tree cycle/depth"
    // when the forest with the new root is invalid; nothing changes then.
    void root(std::shared_ptr<TreeNode> node);
    // Every walk throws std::invalid_argument "Tree cycle/depth" for a null
    // node, a node reached twice or a row deeper than the tree limit.
    std::vector<Row> rows() const;
    int visible_rows() const;
    // Null clears the selection; a node that is not listed throws
    // std::invalid_argument "Node not visible in tree".
    void select(std::shared_ptr<TreeNode> node);
    std::shared_ptr<TreeNode> selected() const { return selected_node; }

private:
    // A listed row that points at the owning slot in `roots` or in a parent's
    // `children`; valid until the forest changes.
    struct Slot {
        const std::shared_ptr<TreeNode>* node;
        int depth;
    };

    std::shared_ptr<TreeNode> selected_node;

    std::vector<Slot> list() const;
    float clamped_scroll(float offset, std::size_t row_count) const;
    int current_index(const std::vector<Slot>& slots) const;
    bool handle_key(int key, const std::vector<Slot>& slots);
    void press(const Event& event, const std::vector<Slot>& slots);
};

} // namespace veyra::ui
