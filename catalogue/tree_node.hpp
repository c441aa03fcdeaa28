#pragma once

#include "widgets/widget.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veyra::ui {

class TreeNode;

// Hears that the rows below it may have changed: a node passes the news on to
// the lists that hold it, a view lists its rows again before it next uses them.
class TreeChangeListener {
public:
    // `stamp` is new for every change, so a node reached twice passes it on once.
    virtual void tree_changed(std::uint64_t stamp) = 0;

protected:
    ~TreeChangeListener() = default;
};

// The child nodes of a node, or the roots of a view: a vector that tells its
// holder of every change, and through it every view that shows the nodes. The
// nodes can be read but not replaced in place, so no change goes unheard.
class TreeNodeList {
public:
    using value_type = std::shared_ptr<TreeNode>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    explicit TreeNodeList(TreeChangeListener& holder) : holder_(&holder) {}
    ~TreeNodeList();
    TreeNodeList(const TreeNodeList&) = delete;
    TreeNodeList& operator=(const TreeNodeList&) = delete;
    TreeNodeList& operator=(std::vector<value_type> nodes);

    operator const std::vector<value_type>&() const { return nodes_; }
    const_iterator begin() const { return nodes_.begin(); }
    const_iterator end() const { return nodes_.end(); }
    size_type size() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }
    const value_type& operator[](size_type index) const { return nodes_[index]; }
    const value_type& front() const { return nodes_.front(); }
    const value_type& back() const { return nodes_.back(); }

    void push_back(value_type node);
    const_iterator insert(const_iterator at, value_type node);
    const_iterator erase(const_iterator at);
    const_iterator erase(const_iterator first, const_iterator last);
    void pop_back();
    void clear();

    friend bool operator==(const TreeNodeList& list, const std::vector<value_type>& nodes) {
        return list.nodes_ == nodes;
    }

private:
    TreeChangeListener* holder_;
    std::vector<value_type> nodes_;

    void link(const value_type& node);
    void unlink(const value_type& node);
    void tell_holder();
};

// A node's expanded flag; setting it to a new value tells the views showing the node.
class TreeFlag {
public:
    TreeFlag(TreeNode& node, bool value) : node_(node), value_(value) {}
    TreeFlag(const TreeFlag&) = delete;
    TreeFlag& operator=(const TreeFlag& other) { return *this = static_cast<bool>(other); }
    TreeFlag& operator=(bool value);
    operator bool() const { return value_; }

private:
    TreeNode& node_;
    bool value_;
};

// A labelled tree node that owns its children and keeps its own expanded and
// selected flags. Inside a TreeView it is data; on its own it is a one-row
// widget.
class TreeNode : public Widget, public TreeChangeListener {
public:
    TreeNodeList children{*this};
    TreeFlag expanded{*this, true};
    bool selected = false;

    explicit TreeNode(std::string label = "Node");
    ~TreeNode() override;

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    // The whole row is one part: a release acts only after a press on it.
    int part_at(Vec2 point) const override;
    FocusShape focus_shape(const Theme& theme) const override;

    // Throws std::invalid_argument "Tree cycle" for a null or self child and
    // "Tree cycle/depth" when the child's subtree holds this node, repeats a
    // node or is deeper than the tree limit; nothing changes then.
    void node(std::shared_ptr<TreeNode> child);

    // Visits the lists' holders above this node (parent nodes and views),
    // nearest first and each once, until `visit` answers true; answers whether
    // it did.
    bool find_holder(const std::function<bool(const TreeChangeListener&)>& visit) const;

private:
    friend class TreeNodeList;
    friend class TreeFlag;

    // The lists holding this node, once per place it holds.
    std::vector<TreeChangeListener*> holders;
    std::uint64_t last_stamp = 0;

    void tree_changed(std::uint64_t stamp) override;
};

namespace detail {

// The deepest level a tree walk accepts below its starting node.
inline constexpr int tree_depth_limit = 128;

// The three-character expander prefix shown before a node's label.
const char* tree_prefix(const TreeNode& node);

// A stamp no change has used yet.
std::uint64_t next_tree_stamp();

} // namespace detail

} // namespace veyra::ui
