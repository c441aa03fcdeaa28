#pragma once

#include "catalogue/tree_node.hpp"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace veyra::ui {

// A scrolling list of every node reachable through expanded nodes of a forest.
// The nodes are not widget children: the view lists them again after any change
// to the forest's children or expanded flags, so such changes show at the next
// paint, and frames without a change cost what the rows in sight cost.
class TreeView : public Widget, private TreeChangeListener {
public:
    struct Row {
        std::shared_ptr<TreeNode> node;
        int depth = 0; // 0 for a root
    };

    TreeNodeList roots{*this};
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
    // std::invalid_argument "Node not visible in tree". A selected node that
    // leaves the forest is deselected at once, with a change callback; one
    // that a collapse hides stays selected.
    void select(std::shared_ptr<TreeNode> node);
    std::shared_ptr<TreeNode> selected() const { return selected_node; }

private:
    // A listed row; its node is held by the forest while the rows are current.
    struct Slot {
        TreeNode* node;
        int depth;
        std::shared_ptr<TreeNode> shared() const;
    };

    std::shared_ptr<TreeNode> selected_node;
    // The rows as last listed and each listed node's row; current while `listed`.
    mutable std::vector<Slot> slots;
    mutable std::unordered_map<const TreeNode*, std::size_t> row_of;
    mutable bool listed = false;

    void tree_changed(std::uint64_t stamp) override;
    // Whether the node is still held somewhere below the roots, listed or not.
    bool in_forest(const TreeNode& node) const;
    // The rows, listed again when the forest changed since the last call.
    const std::vector<Slot>& list() const;
    // Lists the rows of one root after those already listed.
    void list_root(const std::shared_ptr<TreeNode>& node) const;
    float clamped_scroll(float offset, std::size_t row_count) const;
    int current_index() const;
    int page_rows() const;
    bool handle_key(int key, const std::vector<Slot>& rows);
    void press(const Event& event, const std::vector<Slot>& rows);
};

} // namespace veyra::ui
