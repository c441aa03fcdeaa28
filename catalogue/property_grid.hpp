#pragma once

#include "widgets/scroll_pane.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

namespace veyra::ui {

// The row order of a grid: a vector of names that tells the grid of every
// change, so its rows are placed again. Names can be read, assigned, added
// and erased, but not replaced in place.
class PropertyNames {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    explicit PropertyNames(std::uint64_t& revision) : revision_(&revision) {}
    PropertyNames(const PropertyNames&) = delete;
    PropertyNames& operator=(const PropertyNames&) = delete;
    PropertyNames& operator=(std::vector<std::string> names);

    operator const std::vector<std::string>&() const { return names_; }
    const_iterator begin() const { return names_.begin(); }
    const_iterator end() const { return names_.end(); }
    size_type size() const { return names_.size(); }
    bool empty() const { return names_.empty(); }
    const std::string& operator[](size_type index) const { return names_[index]; }

    void push_back(std::string name);
    const_iterator insert(const_iterator at, std::string name);
    const_iterator erase(const_iterator at);
    void clear();

    friend bool operator==(const PropertyNames& list, const std::vector<std::string>& names) {
        return list.names_ == names;
    }

private:
    std::uint64_t* revision_;
    std::vector<std::string> names_;
};

// A scrolling two-column editor of named values: each property gets a label
// and one editor by the type of its value (check box, number field or text
// field), and every edit flows back into `values` and out through
// `on_property_change`.
class PropertyGrid : public ScrollPane {
public:
    using Value = std::variant<bool, double, std::string>;

    using Editors = std::map<std::string, std::shared_ptr<Widget>>;

    std::function<void(const std::string& name, const Value& value)> on_property_change;
    std::map<std::string, Value> values;
    // Read-only: `property` makes and replaces the editors.
    const Editors& editors = editor_map;
    PropertyNames names{revision}; // row order: first addition of each name

    PropertyGrid();
    ~PropertyGrid() override;

    ControlKind kind() const override;
    const char* class_name() const override;
    void layout(Scene& scene) override;

    // Adds the property, or replaces its value and editor in place. Throws
    // std::bad_variant_access for a valueless variant, leaving the grid as it was.
    void property(std::string name, Value value);
    // Stores the value and notifies on every call; the path of the editors' edits.
    void update(const std::string& name, Value value);
    // Null when the name has no editor.
    std::shared_ptr<Widget> editor(const std::string& name) const;

private:
    std::shared_ptr<Widget> make_editor(const std::string& name, const Value& value);
    std::shared_ptr<Widget> make_check_box(const std::string& name, bool value);
    std::shared_ptr<Widget> make_number_field(const std::string& name, double value);
    std::shared_ptr<Widget> make_text_field(const std::string& name, const std::string& value);
    // Places every row's label and editor, creating the labels still missing.
    void place_rows();

    // What the rows were last placed for: placing again needs a change to one.
    struct Placed {
        float width = -1;
        std::size_t children = 0; // children edited behind the grid's back
        std::uint64_t revision = 0;
        bool operator==(const Placed&) const = default;
    };
    Placed placed;
    Editors editor_map;
    std::unordered_set<std::string> replacing; // names whose old editor is being removed
    std::uint64_t revision = 0; // bumped by every change of the names or the editors
};

} // namespace veyra::ui
