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

// A scrolling two-column editor of named values: each property gets a label
// and one editor by the type of its value (check box, number field or text
// field), and every edit flows back into `values` and out through
// `on_property_change`.
class PropertyGrid : public ScrollPane {
public:
    using Value = std::variant<bool, double, std::string>;

    std::function<void(const std::string& name, const Value& value)> on_property_change;
    std::map<std::string, Value> values;
    std::map<std::string, std::shared_ptr<Widget>> editors;
    std::vector<std::string> names; // row order: first addition of each name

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
        std::size_t names = 0;
        std::size_t children = 0;
        std::uint64_t revision = 0;
        bool operator==(const Placed&) const = default;
    };
    Placed placed;
    std::unordered_set<std::string> rows; // the names in `names`, found without a search
    std::uint64_t revision = 0;           // counts the editors made
};

} // namespace veyra::ui
