/*
 * Keeps named values, each shown as a row with a label and an editor picked by the value's type,
 * inside a scroll pane. `property` builds the editor, swaps out any old one under that name and
 * stores the value. Each editor's callbacks route edits through `update`, which stores the value,
 * marks the grid changed and notifies `on_property_change`. `PropertyNames` and `property` both
 * bump the counter `revision`, and `layout` places the rows again only when that counter, the
 * width or the child count has moved. `place_rows` creates the labels when they are first needed
 * and finds them again by id.
 */
#include "catalogue/property_grid.hpp"

#include "widgets/check_box.hpp"
#include "widgets/label.hpp"
#include "widgets/number_field.hpp"
#include "widgets/number_parse.hpp"
#include "widgets/text_field.hpp"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace veyra::ui {

namespace {

constexpr float inset = 12;
// Distance between row tops; the 10 px beyond `row_height` is the gap between rows.
constexpr float row_pitch = 46;
constexpr float row_height = 36;
// Fraction of the inner width given to labels. At the default width of 420: inner = 420 - 24 =
// 396, so labels get 150.48 and editors get 396 - 150.48 - 12 = 233.52.
constexpr float label_share = 0.38f;

std::string editor_id(const std::string& name) {
    return "property." + name;
}

std::string label_id(const std::string& name) {
    return "property.label." + name;
}

} // namespace

PropertyNames& PropertyNames::operator=(std::vector<std::string> names) {
    names_ = std::move(names);
    // The counter lives in the owning grid, so any change to the names makes the next `layout`
    // place the rows again.
    ++*revision_;
    return *this;
}

void PropertyNames::push_back(std::string name) {
    names_.push_back(std::move(name));
    ++*revision_;
}

PropertyNames::const_iterator PropertyNames::insert(const_iterator at, std::string name) {
    const auto inserted = names_.insert(at, std::move(name));
    ++*revision_;
    return inserted;
}

PropertyNames::const_iterator PropertyNames::erase(const_iterator at) {
    const auto after = names_.erase(at);
    ++*revision_;
    return after;
}

void PropertyNames::clear() {
    names_.clear();
    ++*revision_;
}

PropertyGrid::PropertyGrid() {
    padding = 12;
    bounds = {0, 0, 420, 240};
}

PropertyGrid::~PropertyGrid() = default;

ControlKind PropertyGrid::kind() const {
    return ControlKind::PropertyGrid;
}

const char* PropertyGrid::class_name() const {
    return "PropertyGrid";
}

void PropertyGrid::property(std::string name, Value value) {
    // The editor is built first, so a value it cannot take leaves the grid unchanged.
    auto fresh = make_editor(name, value);
    // Editor ids share the prefix of the label ids, which is why `place_rows` tells them apart by
    // widget type.
    fresh->id = editor_id(name);
    // A replaced property keeps its row, also when the blur of its old
    // editor sets it anew before the removal returns.
    if (!editor_map.contains(name) && !replacing.contains(name))
        names.push_back(name);
    // The guard below removes the name from `replacing` however this call ends, including when
    // `remove` or `add` throws.
    replacing.insert(name);
    struct Replaced {
        std::unordered_set<std::string>& names;
        const std::string& name;
        ~Replaced() { names.erase(name); }
    } replaced{replacing, name};
    // Repeats until no editor is left under the name. This also catches any editor that was stored
    // under it while a removal was running.
    while (auto old = editor_map.extract(name))
        remove(old.mapped());
    values[name] = std::move(value);
    // Replacing an editor changes the children without touching `names`, so the counter is bumped
    // here to force new placement.
    ++revision;
    add(fresh);
    // The map takes the editor only after it has been added as a child.
    editor_map[name] = std::move(fresh);
}

void PropertyGrid::update(const std::string& name, Value value) {
    // `operator[]` creates the entry when the name is unknown. The callback then receives a
    // reference to the stored value, not to the argument.
    Value& stored = values[name];
    stored = std::move(value);
    changed();
    if (on_property_change)
        on_property_change(name, stored);
}

std::shared_ptr<Widget> PropertyGrid::editor(const std::string& name) const {
    const auto found = editor_map.find(name);
    return found == editor_map.end() ? nullptr : found->second;
}

std::shared_ptr<Widget> PropertyGrid::make_editor(const std::string& name, const Value& value) {
    // std::visit throws std::bad_variant_access for a valueless variant.
    return std::visit(
        [&](const auto& held) -> std::shared_ptr<Widget> {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, bool>)
                return make_check_box(name, held);
            else if constexpr (std::is_same_v<Held, double>)
                return make_number_field(name, held);
            else
                return make_text_field(name, held);
        },
        value);
}

std::shared_ptr<Widget> PropertyGrid::make_check_box(const std::string& name, bool value) {
    // The check box gets no text of its own, because the row's label is a separate widget.
    auto box = std::make_shared<CheckBox>(std::string{});
    box->selected(value);
    box->on_change = [this, name](Widget& widget) {
        update(name, static_cast<CheckBox&>(widget).selected());
    };
    return box;
}

std::shared_ptr<Widget> PropertyGrid::make_number_field(const std::string& name, double value) {
    auto field = std::make_shared<NumberField>(value);
    // Reports while typing, once the text reads as a whole number.
    field->on_change = [this, name](Widget& widget) {
        if (const auto typed = detail::parse_number(widget.text))
            update(name, *typed);
    };
    // A weak pointer avoids a cycle: capturing `field` strongly would let the field keep itself
    // alive through its own callback.
    const std::weak_ptr<NumberField> weak = field;
    field->on_submit = [this, name, weak](const std::string&) {
        if (const auto submitted = weak.lock())
            update(name, submitted->number());
    };
    return field;
}

std::shared_ptr<Widget> PropertyGrid::make_text_field(const std::string& name,
                                                      const std::string& value) {
    auto field = std::make_shared<TextField>(value);
    // Every change is reported, including an empty text.
    field->on_change = [this, name](Widget& widget) { update(name, widget.text); };
    return field;
}

void PropertyGrid::place_rows() {
    // One pass finds every row's label: the last Label child bearing its id
    // (an editor whose name starts with "label." bears the same id).
    std::unordered_map<std::string_view, Widget*> labels;
    for (const auto& child : children) {
        // Editors are skipped here. When ids repeat, the later child overwrites the earlier entry
        // in the map.
        if (dynamic_cast<Label*>(child.get()))
            labels[child->id] = child.get();
    }
    // Only the named rows show: a name taken out of `names` takes its row along.
    for (const auto& [id, label] : labels) {
        // `label_id({})` is the bare label prefix, so every grid label is hidden first; only the
        // rows listed in `names` are shown again below.
        if (id.starts_with(label_id({})))
            label->visible = false;
    }
    for (const auto& entry : editor_map)
        entry.second->visible = false;
    // `std::max` keeps widths at zero when the grid is narrower than its insets.
    const float inner = std::max(0.0f, bounds.w - 2 * inset);
    const float label_width = label_share * inner;
    const float editor_width = std::max(0.0f, inner - label_width - inset);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // Row tops at 12, 58, 104, …; row 2 starts at 12 + 46·2 = 104.
        const float y = inset + row_pitch * static_cast<float>(i);
        const std::string id = label_id(name);
        Widget* label = nullptr;
        if (const auto found = labels.find(id); found != labels.end()) {
            label = found->second;
        } else {
            // A new label adds a child, which changes the child count that `layout` compares.
            auto made = emplace<Label>(name);
            made->id = id;
            label = made.get();
        }
        label->bounds = {inset, y, label_width, row_height};
        label->visible = true;
        // A name with no editor still gets its label.
        if (const auto found = editor_map.find(name); found != editor_map.end()) {
            found->second->bounds = {inset + label_width, y, editor_width, row_height};
            found->second->visible = true;
        }
    }
}

void PropertyGrid::layout(Scene& scene) {
    // The rows stay where they are until the width, the names or the editors change.
    if (Placed{bounds.w, children.size(), revision} != placed) {
        place_rows();
        // Recorded after `place_rows`, so the labels it just added count as seen and do not force
        // a second placement.
        placed = {bounds.w, children.size(), revision};
    }
    ScrollPane::layout(scene);
}

} // namespace veyra::ui
