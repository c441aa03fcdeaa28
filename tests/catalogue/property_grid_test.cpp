// PropertyGrid: editors by value type, edits flowing back, rows and layout.
#include "paint_reader.hpp"
#include "scene_fixture.hpp"
#include "text_helpers.hpp"

#include "catalogue/property_grid.hpp"
#include "widgets/check_box.hpp"
#include "core/key_codes.hpp"
#include "widgets/label.hpp"
#include "widgets/number_field.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <functional>

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

using Value = PropertyGrid::Value;

// Records what the grid reports through both of its callbacks.
struct Reports {
    // One entry per on_property_change call, in call order, pairing the property name with the
    // value reported; tests compare its front, back and size.
    std::vector<std::pair<std::string, Value>> properties;
    // Counts on_change calls; EachEditorReportsItsEdit compares it with properties.size() to show
    // that each property report comes with exactly one change.
    int changes = 0;

    // Replaces both grid callbacks with lambdas that capture this, so the Reports object must
    // outlive every event sent to the grid while they are installed.
    void watch(PropertyGrid& grid) {
        grid.on_property_change = [this](const std::string& name, const Value& value) {
            properties.emplace_back(name, value);
        };
        grid.on_change = [this](Widget&) { ++changes; };
    }
};

// Selects the whole text first, so the text event replaces it rather than inserting at the caret;
// the typed string becomes the field's entire content, which is what the number cases rely on.
void type_over(TextField& field, const std::string& text) {
    field.select(0, field.text.size());
    send(field, text_event(text));
}

// The grid's state that a failed call must leave alone.
struct Snapshot {
    // Copies of the grid's values, row order and child pointers; shared_ptr equality compares
    // pointers, so operator== also catches a child that was swapped for a new widget.
    std::map<std::string, Value> values;
    std::vector<std::string> names;
    std::vector<std::shared_ptr<Widget>> children;

    explicit Snapshot(const PropertyGrid& grid)
        : values(grid.values), names(grid.names), children(grid.children) {}
    bool operator==(const Snapshot&) const = default;
};

// Looks only at direct children and returns the first id match, or nullptr; callers check kind()
// themselves because an editor can carry the same id as a label.
const Widget* child_with_id(const Widget& parent, const std::string& id) {
    for (const auto& child : parent.children) {
        if (child->id == id)
            return child.get();
    }
    return nullptr;
}

// A variant left without a value by a throwing emplace, where the standard
// library allows it at all.
std::optional<Value> valueless() {
    // Converts to std::string only by throwing, so emplace<std::string> fails after the variant
    // has given up its bool.
    struct Refuses {
        operator std::string() const { throw std::runtime_error("refused"); }
    };
    Value value = true;
    try {
        // Whether this leaves the variant valueless depends on whether the library destroys the
        // old alternative before building the new one.
        value.emplace<std::string>(Refuses{});
    } catch (const std::runtime_error&) {
    }
    // A variant that still holds a value means the case cannot be built here, so the caller skips.
    if (!value.valueless_by_exception())
        return std::nullopt;
    return value;
}

} // namespace

// Padding 12 and the 420 by 240 box are the numbers that the layout tests below derive their rows
// and columns from.
TEST(PropertyGrid, DefaultConstruction) {
    PropertyGrid grid;
    EXPECT_EQ(grid.kind(), ControlKind::PropertyGrid);
    EXPECT_STREQ(grid.class_name(), "PropertyGrid");
    EXPECT_FLOAT_EQ(grid.padding, 12);
    EXPECT_FLOAT_EQ(grid.bounds.w, 420);
    EXPECT_FLOAT_EQ(grid.bounds.h, 240);
    EXPECT_TRUE(grid.children.empty());
    EXPECT_EQ(grid.editor("missing"), nullptr);
}

// The editor class follows the alternative held: bool gives a CheckBox with an empty caption,
// double gives a NumberField, string gives a TextField; each id is "property." plus the name, and
// property() itself fires neither callback.
TEST(PropertyGrid, EditorFollowsTheValueTypeAndCreationReportsNothing) {
    PropertyGrid grid;
    Reports reports;
    reports.watch(grid);
    grid.property("Bool", true);
    grid.property("Double", 1.5);
    grid.property("String", std::string("name"));

    // dynamic_pointer_cast yields null for a wrong class, so the ASSERT stops the test before box
    // is dereferenced.
    const auto box = std::dynamic_pointer_cast<CheckBox>(grid.editor("Bool"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->selected());
    EXPECT_EQ(box->text, "");
    const auto number = std::dynamic_pointer_cast<NumberField>(grid.editor("Double"));
    ASSERT_NE(number, nullptr);
    EXPECT_DOUBLE_EQ(number->number(), 1.5);
    EXPECT_EQ(number->text, "1.5");
    const auto field = grid.editor("String");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind(), ControlKind::TextField);
    EXPECT_EQ(field->text, "name");

    EXPECT_EQ(box->id, "property.Bool");
    EXPECT_EQ(number->id, "property.Double");
    EXPECT_EQ(field->id, "property.String");
    EXPECT_EQ(grid.names, (std::vector<std::string>{"Bool", "Double", "String"}));
    EXPECT_TRUE(reports.properties.empty());
    EXPECT_EQ(reports.changes, 0);
}

TEST(PropertyGrid, EachEditorReportsItsEdit) {
    PropertyGrid grid;
    Reports reports;
    reports.watch(grid);
    grid.property("Bool", true);
    grid.property("Double", 1.5);
    grid.property("String", std::string("name"));

    // Space toggles the check box from true to false, and the grid writes that back into values.
    send(*grid.editor("Bool"), key_event(key_space));
    EXPECT_EQ(grid.values.at("Bool"), Value(false));

    auto& number = static_cast<NumberField&>(*grid.editor("Double"));
    type_over(number, "3.5");
    // Enter commits the typed number; typing alone may already have reported it.
    send(number, key_event(key_enter));
    EXPECT_EQ(grid.values.at("Double"), Value(3.5));

    type_over(static_cast<TextField&>(*grid.editor("String")), "updated");
    EXPECT_EQ(grid.values.at("String"), Value(std::string("updated")));

    // Only the first and last reports are pinned, because the number editor can report both while
    // typing and on Enter.
    ASSERT_FALSE(reports.properties.empty());
    EXPECT_EQ(reports.properties.front(), (std::pair<std::string, Value>{"Bool", false}));
    EXPECT_EQ(reports.properties.back(),
              (std::pair<std::string, Value>{"String", std::string("updated")}));
    EXPECT_EQ(reports.changes, static_cast<int>(reports.properties.size()));
}

// A lone sign or point is not a complete number, so it reports nothing and the stored 1.5 stays;
// "+7" and "-0.25" report at once.
TEST(PropertyGrid, NumberEditorReportsOnlyCompleteNumbersWhileTyping) {
    struct Case {
        const char* typed;
        std::optional<double> reported;
    };
    const Case cases[] = {
        {"12", 12}, {"-", std::nullopt}, {".", std::nullopt}, {"+7", 7}, {"-0.25", -0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh grid per case keeps one case's reports from counting in the next.
        PropertyGrid grid;
        Reports reports;
        reports.watch(grid);
        grid.property("n", 1.5);
        type_over(static_cast<TextField&>(*grid.editor("n")), c.typed);
        if (c.reported) {
            ASSERT_EQ(reports.properties.size(), 1u);
            EXPECT_EQ(reports.properties[0].second, Value(*c.reported));
        } else {
            EXPECT_TRUE(reports.properties.empty());
            EXPECT_EQ(grid.values.at("n"), Value(1.5));
        }
    }
}

TEST(PropertyGrid, NumberEditorIgnoresTextEndingInAnExponentMark) {
    // The field refuses to type an "e"; its text can still be set by a program.
    PropertyGrid grid;
    Reports reports;
    reports.watch(grid);
    grid.property("n", 1.5);
    auto& field = *grid.editor("n");
    // Setting text and calling changed() takes the same path as typing; "1e" is not a complete
    // number, while "1e3" reports 1000.
    field.text = "1e";
    field.changed();
    EXPECT_TRUE(reports.properties.empty());
    field.text = "1e3";
    field.changed();
    ASSERT_EQ(reports.properties.size(), 1u);
    EXPECT_EQ(reports.properties[0].second, Value(1000.0));
}

TEST(PropertyGrid, SubmittingReportsTheClampedNumber) {
    PropertyGrid grid;
    Reports reports;
    reports.watch(grid);
    grid.property("n", 1.5);
    auto& field = static_cast<NumberField&>(*grid.editor("n"));
    // 5000000000000 is reported as typed (5e12); only Enter clamps it, so the live report and the
    // committed value differ.
    type_over(field, "5000000000000");
    ASSERT_EQ(reports.properties.size(), 1u);
    EXPECT_EQ(reports.properties[0].second, Value(5e12)); // as typed
    send(field, key_event(key_enter));
    // The committed value is the upper limit 1e12, and it is reported again.
    EXPECT_EQ(grid.values.at("n"), Value(1e12));
    EXPECT_EQ(reports.properties.back().second, Value(1e12));
}

TEST(PropertyGrid, ReplacingAPropertyKeepsItsRow) {
    SceneFixture f;
    PropertyGrid grid;
    grid.property("a", true);
    grid.property("b", 2.0);
    const auto old_editor = grid.editor("a");
    // The row of "a" keeps its place in names; only its editor is swapped, and the old one is
    // detached (parent null).
    grid.property("a", std::string("text"));
    grid.layout(f.scene);

    EXPECT_EQ(grid.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(grid.editors.size(), 2u);
    EXPECT_EQ(old_editor->parent, nullptr);
    EXPECT_EQ(grid.values.at("a"), Value(std::string("text")));
    const auto row0 = grid.editor("a");
    EXPECT_EQ(row0->kind(), ControlKind::TextField);
    EXPECT_EQ(row0->id, "property.a");
    // Rows start at the padding, 12, and step by 46 (36 px editors plus 10 px gap): row 1 is at
    // 58.
    EXPECT_FLOAT_EQ(row0->bounds.y, 12);
    EXPECT_FLOAT_EQ(grid.editor("b")->bounds.y, 58);

    int labels = 0, editors = 0;
    for (const auto& child : grid.children)
        (dynamic_cast<Label*>(child.get()) ? labels : editors)++;
    EXPECT_EQ(labels, 2);
    EXPECT_EQ(editors, 2);

    // Two labels plus two editors: the second layout adds no duplicate labels.
    grid.layout(f.scene); // a second layout reuses the labels
    EXPECT_EQ(grid.children.size(), 4u);
}

TEST(PropertyGrid, LayoutPlacesLabelsAndEditorsInRows) {
    SceneFixture f;
    PropertyGrid grid;
    grid.property("one", true);
    grid.property("two", 2.0);
    grid.property("three", std::string("3"));
    grid.layout(f.scene);
    const char* names[] = {"one", "two", "three"};
    const float rows[] = {12, 58, 104};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const Widget* found = child_with_id(grid, "property.label." + std::string(names[i]));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text, names[i]);
        EXPECT_EQ(found->kind(), ControlKind::Label);
        // At width 420 the inner width is 420 - 24 = 396; labels take 0.38 of it, 150.48, and
        // editors start at 12 + 150.48 = 162.48 with width 396 - 150.48 - 12 = 233.52.
        expect_rect(found->bounds, {12, rows[i], 150.48f, 36});
        expect_rect(grid.editor(names[i])->bounds, {162.48f, rows[i], 233.52f, 36});
    }
    // Content height is the last row's top 104 plus row height 36 plus bottom padding 12, which is
    // 152.
    EXPECT_FLOAT_EQ(grid.content_height, 104 + 36 + 12);
}

// Rows are placed again only after a change, so each kind of change is tried
// after a layout has placed them once.
TEST(PropertyGrid, LayoutFollowsEveryChangeSinceTheLast) {
    struct Case {
        const char* name;
        std::function<void(PropertyGrid&)> change;
        const char* row; // the property whose editor is checked
        Rect editor;
    };
    // At width 624 the inner width is 600, so the label is 228 wide and the editor spans from 240
    // with width 360.
    const Case cases[] = {
        {"nothing", [](PropertyGrid&) {}, "b", {162.48f, 58, 233.52f, 36}},
        {"a new row",
         [](PropertyGrid& g) { g.property("c", 3.0); },
         "c",
         {162.48f, 104, 233.52f, 36}},
        {"a replaced editor",
         [](PropertyGrid& g) { g.property("a", std::string("t")); },
         "a",
         {162.48f, 12, 233.52f, 36}},
        {"a wider grid",
         [](PropertyGrid& g) { g.bounds.w = 624; },
         "b",
         {12 + 228, 58, 600 - 228 - 12, 36}},
        {"names reversed",
         [](PropertyGrid& g) { g.names = {"b", "a"}; },
         "a",
         {162.48f, 58, 233.52f, 36}},
        {"a name moved to the end",
         [](PropertyGrid& g) {
             // After the erase names is {"b"}; the insert at index 1 appends "a", giving {"b",
             // "a"}, so "b" moves up to y 12.
             g.names.erase(g.names.begin());
             g.names.insert(g.names.begin() + 1, "a");
         },
         "b",
         {162.48f, 12, 233.52f, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        PropertyGrid grid;
        grid.property("a", true);
        grid.property("b", 2.0);
        grid.layout(f.scene);
        // The change happens between two layouts, so the second one must notice it rather than
        // keep the first placement.
        c.change(grid);
        grid.layout(f.scene);
        expect_rect(grid.editor(c.row)->bounds, c.editor);
        const Widget* label = child_with_id(grid, "property.label." + std::string(c.row));
        ASSERT_NE(label, nullptr);
        // The label must move together with its editor.
        EXPECT_FLOAT_EQ(label->bounds.y, c.editor.y);
    }
}

TEST(PropertyGrid, NarrowGridGivesEditorsNoNegativeWidth) {
    SceneFixture f;
    PropertyGrid grid;
    grid.bounds.w = 10;
    grid.property("x", true);
    grid.layout(f.scene);
    // At width 10 the editor width computes below zero and is held at 0.
    EXPECT_FLOAT_EQ(grid.editor("x")->bounds.w, 0);
}

TEST(PropertyGrid, LabelOfAnotherRowIsNeverAnEditor) {
    // The editor of "label.x" bears the id that the label of "x" bears.
    SceneFixture f;
    PropertyGrid grid;
    grid.property("x", true);
    grid.property("label.x", std::string("editor"));
    grid.layout(f.scene);
    const auto editor = grid.editor("label.x");
    expect_rect(editor->bounds, {162.48f, 58, 233.52f, 36});
    // Exactly one Label carries that id; the editor of "label.x" shares it, but it is not a Label.
    int labels_of_x = 0;
    for (const auto& child : grid.children) {
        if (child->id == "property.label.x" && child->kind() == ControlKind::Label)
            ++labels_of_x;
    }
    EXPECT_EQ(labels_of_x, 1);
}

TEST(PropertyGrid, GridInASceneIsFoundById) {
    SceneFixture f;
    auto grid = f.add<PropertyGrid>();
    grid->property("Name", std::string("v"));
    // A frame lays out the grid in the scene, so scene.find reaches both its editors and its
    // labels by id.
    f.frame();
    EXPECT_EQ(f.scene.find("property.Name"), grid->editor("Name"));
    ASSERT_NE(f.scene.find("property.label.Name"), nullptr);
    EXPECT_EQ(f.scene.find("property.label.Name")->text, "Name");
}

TEST(PropertyGrid, UpdateStoresAndNotifiesEveryTimeWithoutARow) {
    SceneFixture f;
    PropertyGrid grid;
    Reports reports;
    reports.watch(grid);
    // With no row for "free", update still stores the value and fires both callbacks on each call,
    // even when the value repeats.
    grid.update("free", 4.0);
    grid.update("free", 4.0);
    EXPECT_EQ(grid.values.at("free"), Value(4.0));
    EXPECT_EQ(reports.changes, 2);
    ASSERT_EQ(reports.properties.size(), 2u);
    EXPECT_EQ(reports.properties[1], (std::pair<std::string, Value>{"free", 4.0}));
    grid.layout(f.scene);
    // update creates no name, label or editor, so layout has nothing to place.
    EXPECT_TRUE(grid.names.empty());
    EXPECT_TRUE(grid.children.empty());
    EXPECT_EQ(grid.editor("free"), nullptr);
}

TEST(PropertyGrid, UpdateLeavesTheEditorAlone) {
    PropertyGrid grid;
    grid.property("s", std::string("shown"));
    grid.update("s", std::string("stored"));
    // update changes the stored value only; the editor still shows its old text.
    EXPECT_EQ(grid.editor("s")->text, "shown");
}

TEST(PropertyGrid, RefusedValueLeavesTheGridUnchanged) {
    PropertyGrid grid;
    grid.property("a", true);
    grid.property("b", 1.0);
    const Snapshot before(grid);
    // NaN is refused with invalid_argument before anything in the grid changes.
    EXPECT_THROW(grid.property("a", std::numeric_limits<double>::quiet_NaN()),
                 std::invalid_argument);
    // A refused value under a new name must not add that name either.
    EXPECT_THROW(grid.property("new", std::string("\xff")), std::invalid_argument);
    EXPECT_TRUE(Snapshot(grid) == before);
    ASSERT_NE(grid.editor("a"), nullptr);
    // The existing editor of "a" stays attached to the grid.
    EXPECT_EQ(grid.editor("a")->parent, &grid);
}

TEST(PropertyGrid, ValuelessVariantThrowsAndLeavesTheGridUnchanged) {
    const auto empty = valueless();
    if (!empty)
        GTEST_SKIP() << "this standard library never leaves such a variant valueless";
    PropertyGrid grid;
    grid.property("a", true);
    const Snapshot before(grid);
    // A valueless variant throws bad_variant_access for an existing name and for a new one, and
    // changes nothing.
    EXPECT_THROW(grid.property("a", *empty), std::bad_variant_access);
    EXPECT_THROW(grid.property("new", *empty), std::bad_variant_access);
    EXPECT_TRUE(Snapshot(grid) == before);
}

TEST(PropertyGrid, ReplacingAFocusedNumberEditorKeepsTheNewValue) {
    // Removing the focused field blurs it, and a blurred number field commits.
    SceneFixture f;
    auto grid = f.add<PropertyGrid>();
    grid->property("n", 1.0);
    f.frame();
    auto field = std::static_pointer_cast<NumberField>(grid->editor("n"));
    f.scene.focus(field);
    // Setting text directly reports nothing; only the blur that the replacement causes commits it.
    field->text = "7.50"; // the blur rewrites it as 7.5, which reports
    grid->property("n", std::string("text"));
    // The blur's report comes from the old editor, yet the replacement value is what stays stored.
    EXPECT_EQ(grid->values.at("n"), Value(std::string("text")));
    EXPECT_EQ(f.scene.focused, nullptr);
}

TEST(PropertyGrid, SubmitOfAReplacedEditorAfterItIsGoneIsHarmless) {
    PropertyGrid grid;
    grid.property("n", 1.0);
    // A copy of the std::function, so it can still be called after its editor has been destroyed.
    const auto submit = static_cast<TextField&>(*grid.editor("n")).on_submit;
    grid.property("n", std::string("text"));
    // The call must leave the string stored by the replacement untouched.
    submit("9"); // the field it watched no longer exists
    EXPECT_EQ(grid.values.at("n"), Value(std::string("text")));
}

TEST(PropertyGrid, ReplacingFromTheBlurOfTheReplacedEditorIsSafe) {
    SceneFixture f;
    auto grid = f.add<PropertyGrid>();
    grid->property("n", 1.0);
    f.frame();
    auto field = std::static_pointer_cast<NumberField>(grid->editor("n"));
    f.scene.focus(field);
    field->text = "7.50";
    bool replaced = false;
    grid->on_property_change = [&](const std::string& name, const Value&) {
        // std::exchange returns false only the first time, so exactly one nested replacement runs,
        // from the report that the old editor's blur makes.
        if (!std::exchange(replaced, true))
            grid->property(name, std::string("from the callback"));
    };
    grid->property("n", true);
    EXPECT_TRUE(replaced);
    // The outer call's value, true, wins over the string stored from inside the callback, and no
    // extra editor or row is left behind.
    EXPECT_EQ(grid->values.at("n"), Value(true));
    EXPECT_NE(std::dynamic_pointer_cast<CheckBox>(grid->editor("n")), nullptr);
    EXPECT_EQ(grid->editors.size(), 1u);
    EXPECT_EQ(grid->names, std::vector<std::string>{"n"});
    EXPECT_EQ(grid->children.size(), 2u); // its label and one editor
}
