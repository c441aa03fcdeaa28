// What a control keeps from frame to frame follows every change made through
// its public members: after each change it draws what a fresh control built
// in the end state draws. And an idle frame costs what is in view: the same
// work at n and at 10n items.
#include "catalogue/property_grid.hpp"
#include "catalogue/table.hpp"
#include "catalogue/tree_node.hpp"
#include "catalogue/tree_view.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/key_codes.hpp"
#include "core/utf8.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/grid_view.hpp"
#include "widgets/list_box.hpp"
#include "widgets/notification.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scene.hpp"
#include "widgets/scroll_pane.hpp"
#include "widgets/text_field.hpp"
#include "widgets/wrapped_label.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

// Stands in for the renderer: records each line it draws and counts the work
// it is given. Its advance follows the theme's font and its own scale, as a
// real renderer's widths follow its face.
class CountingText : public TextRenderer {
public:
    // One draw_text call as given, kept so that drawing() can compare positions, sizes and
    // colours.
    struct Line {
        std::string text;
        Vec2 at;
        float size;
        unsigned color;
    };
    std::vector<Line> lines;
    // Counters of the current frame only: Stage::frame clears them before each frame.
    int measures = 0;
    std::size_t measured_bytes = 0;
    int draws = 0;
    std::size_t drawn_bytes = 0;
    // Set from the theme's font on every frame by Stage::frame, so a change of font changes every
    // width measured.
    float advance = 7; // per code point at size 14
    // Multiplies every width, so a replacement renderer can measure differently from the one it
    // replaces.
    float scale = 1;

    void draw_text(Canvas&, const std::string& text, Vec2 at, float size, unsigned color,
                   int) override {
        lines.push_back({text, at, size, color});
        ++draws;
        drawn_bytes += text.size();
    }

    // The width is advance * scale * size / 14 per code point. For example, "abc" at size 14 with
    // advance 7 is 21. At size 21 with scale 1.5 it is 7 * 1.5 * 1.5 * 3 = 47.25. The const_cast
    // lets the const measure still count its calls.
    float measure(const std::string& text, float size, int) const override {
        auto& self = const_cast<CountingText&>(*this); // counting is not measuring
        ++self.measures;
        self.measured_bytes += text.size();
        return advance * scale * size / 14 * static_cast<float>(detail::code_points(text));
    }

    void reset_counts() {
        lines.clear();
        measures = draws = 0;
        measured_bytes = drawn_bytes = 0;
    }
};

// Any font other than "Segoe UI" measures wider, so a cache that keeps widths across a font change
// draws differently from a fresh control.
float advance_of(const std::string& font) {
    return font == "Segoe UI" ? 7.0f : 9.0f;
}

struct Key {
    int code;
    bool ctrl = false;
};

// A scene showing one control, framed without input.
struct Stage {
    Scene scene;
    Canvas canvas;
    // Optional so that replace_renderer can destroy the renderer and build a new one in the same
    // storage. The new renderer then has the old one's address, which a cache keyed by the
    // renderer pointer would not notice.
    std::optional<CountingText> text{std::in_place};
    std::shared_ptr<Widget> shown;

    void show(std::shared_ptr<Widget> control) {
        shown = std::move(control);
        scene.root().add(shown);
    }

    // Every frame uses a 900x700 canvas and a frame time of 1.0. The counts are reset first, so
    // afterwards they and the recorded lines describe this frame alone.
    void frame(const Input& input = {}) {
        canvas.begin(900, 700, scene.theme);
        canvas.renderer = &*text;
        // Set again on every frame so that a font change made between frames reaches the
        // measurements.
        text->advance = advance_of(scene.theme.font);
        text->reset_counts();
        scene.frame(canvas, input, 1.0);
    }

    // Focuses the control and presses the keys, each in a frame of its own.
    void press(const std::vector<Key>& keys) {
        if (keys.empty())
            return;
        scene.focus(shown);
        for (const Key& key : keys) {
            Input input;
            record_key(input, key.code, {key.ctrl, false, false});
            frame(input);
        }
    }

    // Another renderer, made where the last one was, that measures otherwise.
    void replace_renderer(float scale) {
        text.reset();
        text.emplace();
        text->scale = scale;
    }

    // Copies what affects measuring, the theme and the renderer's scale, so a fresh control is
    // drawn under the same conditions as the changed one.
    void same_setting_as(const Stage& other) {
        scene.theme = other.scene.theme;
        text->scale = other.text->scale;
    }
};

// Formats the rect's four floats as "x,y wxh" with two decimals.
std::string format_rect(const float* r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.2f,%.2f %.2fx%.2f", r[0], r[1], r[2], r[3]);
    return buffer;
}

// What a frame drew: each line of text with its place, size and colour, and
// each shape (rows, selections, marks) with its place and colour. Sorted:
// children kept in another order draw the same rows in another order.
std::vector<std::string> drawing(const Stage& stage) {
    std::vector<std::string> drawn;
    for (const auto& line : stage.text->lines) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, " @%.2f,%.2f s%.1f #%08x", line.at.x, line.at.y,
                      line.size, line.color);
        drawn.push_back("text '" + line.text + "'" + buffer);
    }
    // Only rect commands are compared; commands of other kinds are left out of the drawing.
    for (const Command& c : stage.canvas.commands) {
        if (static_cast<int>(c.kind) == static_cast<int>(CommandKind::rect)) {
            char colour[32];
            std::snprintf(colour, sizeof colour, " #%.3f,%.3f,%.3f,%.3f t%.1f", c.color[0],
                          c.color[1], c.color[2], c.color[3], c.thickness);
            drawn.push_back("rect " + format_rect(c.rect) + colour);
        }
    }
    // Sorting makes the comparison independent of draw order. Only the set of lines and shapes
    // must match.
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

// One change through public members, and the control as it should then be.
struct Change {
    const char* name;
    std::function<void(Stage&)> apply;
    // Must build the state the change leads to without any earlier frames, so that it shows what
    // the control draws with nothing cached.
    std::function<std::shared_ptr<Widget>()> end; // built fresh in the end state
};

// The selection a control reports, where it has one; drawn alike is not enough.
using SelectionOf = std::function<std::string(Widget&)>;

// With `keys`, both controls are focused and take them before the change
// (and the fresh one after it is built), so a field shows its caret.
void expect_follows(const char* control, const std::function<std::shared_ptr<Widget>()>& start,
                    const std::vector<Change>& changes, const SelectionOf& selection = nullptr,
                    const std::vector<Key>& keys = {}) {
    // For each change, the changed control is framed, takes the keys, and is framed again so its
    // caches are filled. It is then changed and framed twice, and the last frame's drawing is
    // compared with a fresh control's. Any stale cache shows as a difference.
    for (const Change& change : changes) {
        SCOPED_TRACE(std::string(control) + ": " + change.name);
        Stage changed;
        changed.show(start());
        changed.frame();
        changed.press(keys);
        changed.frame();
        change.apply(changed);
        changed.frame();
        changed.frame();
        Stage fresh;
        // Set before the first frame so the fresh control never measures under the default
        // setting.
        fresh.same_setting_as(changed);
        fresh.show(change.end());
        fresh.frame();
        fresh.press(keys);
        fresh.frame();
        EXPECT_EQ(drawing(changed), drawing(fresh));
        // Drawings can match while the reported selection differs, for example when the selection
        // points at a row that was erased, so the selection is compared on its own.
        if (selection) {
            EXPECT_EQ(selection(*changed.shown), selection(*fresh.shown));
        }
    }
}

// The cast is unchecked, so T must be the control's real type or a base of it.
template <class T> T& shown(Stage& stage) {
    return static_cast<T&>(*stage.shown);
}

// For example, numbered("r", 4) gives r0, r1, r2, r3, and from = 2 would give r2 to r5.
std::vector<std::string> numbered(const char* stem, int count, int from = 0) {
    std::vector<std::string> items;
    for (int i = from; i < from + count; ++i)
        items.push_back(stem + std::to_string(i));
    return items;
}

// ---- TreeView -------------------------------------------------------------

std::shared_ptr<TreeNode> tree_node(const std::string& label) {
    return std::make_shared<TreeNode>(label);
}

// Roots "r0".."r{n-1}"; r1 holds "leaf a" and "leaf b".
struct Forest {
    std::vector<std::shared_ptr<TreeNode>> roots;
    Forest() {
        for (const auto& name : numbered("r", 4))
            roots.push_back(tree_node(name));
        roots[1]->node(tree_node("leaf a"));
        roots[1]->node(tree_node("leaf b"));
    }
};

// The selection is applied only after all roots are added, so the node to select is already in the
// view.
std::shared_ptr<TreeView> tree_of(const std::vector<std::shared_ptr<TreeNode>>& roots,
                                  const std::shared_ptr<TreeNode>& selected = nullptr) {
    auto view = std::make_shared<TreeView>();
    view->bounds = {20, 20, 300, 400};
    for (const auto& root : roots)
        view->root(root);
    if (selected)
        view->select(selected);
    return view;
}

// Reports "none" when nothing is selected, so a view that forgets its selection and one that never
// had one compare equal.
std::string tree_selection(Widget& widget) {
    const auto node = static_cast<TreeView&>(widget).selected();
    return node ? node->text : "none";
}

// ---- PropertyGrid ---------------------------------------------------------

using Properties = std::vector<std::pair<std::string, PropertyGrid::Value>>;

// Adds the properties in order, so their order in the vector is their order in the grid.
std::shared_ptr<PropertyGrid> grid_of(const Properties& properties, float width = 420) {
    auto grid = std::make_shared<PropertyGrid>();
    grid->bounds = {20, 20, width, 400};
    for (const auto& [name, value] : properties)
        grid->property(name, value);
    return grid;
}

// One value of each kind (bool, double and string) plus a second string, so a change can replace a
// value with one of another kind or of the same size.
const Properties start_properties{{"alpha", true},
                                  {"beta", 2.0},
                                  {"gamma", std::string("text")},
                                  {"delta", std::string("more")}};

// ---- Table ----------------------------------------------------------------

std::shared_ptr<Table> table_of(const std::vector<std::vector<std::string>>& rows,
                                int selected = -1) {
    // A selection of -1 is the default, for no row selected.
    auto table = std::make_shared<Table>();
    table->bounds = {20, 20, 420, 300};
    for (const auto& cells : rows)
        table->row(cells);
    table->select(selected);
    return table;
}

// The table starts with row 2 ("three") selected. The cases below check that the selection follows
// that row when rows move.
const std::vector<std::vector<std::string>> start_rows{
    {"one", "1"}, {"two", "2"}, {"three", "3"}, {"four", "4"}};

std::string table_selection(Widget& widget) {
    return std::to_string(static_cast<Table&>(widget).selected());
}

// ---- WrappedLabel ---------------------------------------------------------

std::shared_ptr<WrappedLabel> label_of(const std::string& text, float width = 200) {
    auto label = std::make_shared<WrappedLabel>(text);
    label->bounds = {20, 20, width, 300};
    return label;
}

// Long enough to wrap onto several lines at a width of 200.
const std::string paragraph = "the quick brown fox jumps over the lazy dog again and again";

// ---- Notification ---------------------------------------------------------

// A notice in the page, where its width is what it is given.
std::shared_ptr<Notification> notice_of(const std::string& title, const std::string& body,
                                        float width = 340) {
    // The height of 84 is fixed, so a long body is cut to that space rather than growing the
    // notice.
    auto notice = std::make_shared<Notification>(title, body);
    notice->bounds = {20, 20, width, 84};
    return notice;
}

const std::string notice_title = "Saved to the shared folder";

// ---- lists ----------------------------------------------------------------

std::shared_ptr<ListBox> list_of(const std::vector<std::string>& items, int selected = -1) {
    auto list = std::make_shared<ListBox>(items);
    list->bounds = {20, 20, 300, 300};
    list->select(selected);
    return list;
}

// Returned as a ListBox so that list_of and tiles_of share one function type in the
// ListBoxAndGridView test.
std::shared_ptr<ListBox> tiles_of(const std::vector<std::string>& items, int selected = -1) {
    auto tiles = std::make_shared<GridView>(items);
    tiles->bounds = {20, 20, 400, 300};
    tiles->select(selected);
    return tiles;
}

std::string list_selection(Widget& widget) {
    return std::to_string(static_cast<ListBox&>(widget).selected());
}

// "-" stands for a separator, and each item gets an action that does nothing. Only the position is
// set, so the menu keeps its own size.
std::shared_ptr<PopupMenu> menu_of(const std::vector<std::string>& labels) {
    auto menu = std::make_shared<PopupMenu>();
    menu->bounds.x = 20;
    menu->bounds.y = 20;
    for (const auto& label : labels) {
        if (label == "-")
            menu->separator();
        else
            menu->item(label, [] {});
    }
    return menu;
}

std::shared_ptr<CommandPalette> palette_of(const std::vector<std::string>& names) {
    auto palette = std::make_shared<CommandPalette>();
    palette->bounds = {20, 20, 500, 400};
    for (const auto& name : names)
        palette->command(name, [] {});
    return palette;
}

// A multi-line field is 200 high so that several lines show; a single line is 36 high.
std::shared_ptr<TextField> field_of(const std::string& text, bool multi_line) {
    auto field = std::make_shared<TextField>(text);
    field->multi_line = multi_line;
    field->bounds = {20, 20, 240, multi_line ? 200.0f : 36.0f};
    return field;
}

} // namespace

// Each case's start lambda resets the shared forest to fresh nodes. A change made by an earlier
// case, such as an erased leaf or a renamed root, therefore does not carry into the next case. The
// start state has "leaf b" selected.
TEST(CachesFollowChanges, TreeView) {
    // The nodes are shared, so each case builds its own forest.
    const auto forest = std::make_shared<Forest>();
    const auto start = [forest] {
        *forest = Forest{};
        return tree_of(forest->roots, forest->roots[1]->children[1]);
    };
    const auto& f = *forest;
    expect_follows(
        "TreeView", start,
        {
            {"selected leaf erased",
             [&f](Stage&) { f.roots[1]->children.erase(f.roots[1]->children.begin() + 1); },
             [&f] { return tree_of(f.roots); }},
            {"roots reversed",
             [&f](Stage& s) {
                 // Assigns the roots directly, bypassing root(), so the view has to notice the
                 // change from the roots themselves.
                 auto& view = shown<TreeView>(s);
                 view.roots = {f.roots[3], f.roots[2], f.roots[1], f.roots[0]};
             },
             [&f] {
                 return tree_of({f.roots[3], f.roots[2], f.roots[1], f.roots[0]},
                                f.roots[1]->children[1]);
             }},
            {"collapsed from code", [&f](Stage&) { f.roots[1]->expanded = false; },
             [&f] {
                 f.roots[1]->expanded = true; // to select the leaf
                 auto view = tree_of(f.roots, f.roots[1]->children[1]);
                 f.roots[1]->expanded = false;
                 return view;
             }},
            {"label edited in place", [&f](Stage&) { f.roots[0]->text = "renamed"; },
             [&f] { return tree_of(f.roots, f.roots[1]->children[1]); }},
            {"cleared and refilled",
             [&f](Stage& s) {
                 auto& view = shown<TreeView>(s);
                 view.roots.clear();
                 view.root(f.roots[2]);
             },
             [&f] { return tree_of({f.roots[2]}); }},
            {"font changed", [](Stage& s) { s.scene.theme.font = "Microsoft YaHei"; },
             [&f] { return tree_of(f.roots, f.roots[1]->children[1]); }},
        },
        tree_selection);
}

// In these cases the grid is changed through its names list and through property(), and compared
// with grids built in the end order.
TEST(CachesFollowChanges, PropertyGrid) {
    const auto start = [] { return grid_of(start_properties); };
    expect_follows(
        "PropertyGrid", start,
        {
            {"names reversed",
             [](Stage& s) {
                 auto& grid = shown<PropertyGrid>(s);
                 // Reversed in a copy and then assigned whole, so the change is a new list rather
                 // than a mutation in place.
                 std::vector<std::string> names = grid.names;
                 std::reverse(names.begin(), names.end());
                 grid.names = names;
             },
             [] {
                 return grid_of({start_properties[3], start_properties[2], start_properties[1],
                                 start_properties[0]});
             }},
            {"a value replaced by one of another kind",
             [](Stage& s) { shown<PropertyGrid>(s).property("beta", std::string("two")); },
             [] {
                 auto end = start_properties;
                 end[1].second = std::string("two");
                 return grid_of(end);
             }},
            {"a text replaced by one of the same size",
             [](Stage& s) { shown<PropertyGrid>(s).property("gamma", std::string("TEXT")); },
             [] {
                 auto end = start_properties;
                 end[2].second = std::string("TEXT");
                 return grid_of(end);
             }},
            {"a property added", [](Stage& s) { shown<PropertyGrid>(s).property("eps", 5.0); },
             [] {
                 auto end = start_properties;
                 end.emplace_back("eps", 5.0);
                 return grid_of(end);
             }},
            {"a name erased",
             [](Stage& s) {
                 auto& names = shown<PropertyGrid>(s).names;
                 // Erases "beta" from the shown names.
                 names.erase(names.begin() + 1);
             },
             [] {
                 return grid_of({start_properties[0], start_properties[2], start_properties[3]});
             }},
            {"names cleared and one added back",
             [](Stage& s) {
                 auto& names = shown<PropertyGrid>(s).names;
                 names.clear();
                 names.push_back("gamma");
             },
             [] { return grid_of({start_properties[2]}); }},
            {"narrower", [](Stage& s) { shown<PropertyGrid>(s).bounds.w = 300; },
             [] { return grid_of(start_properties, 300); }},
        });
}

TEST(CachesFollowChanges, Table) {
    // The table starts with row 2 ("three") selected.
    const auto start = [] { return table_of(start_rows, 2); };
    expect_follows(
        "Table", start,
        {
            {"rows reversed",
             [](Stage& s) {
                 auto& rows = shown<Table>(s).rows;
                 std::reverse(rows.begin(), rows.end());
             },
             [] { return table_of({start_rows[3], start_rows[2], start_rows[1], start_rows[0]}, 1); }},
            {"a row inserted on top",
             [](Stage& s) {
                 auto& table = shown<Table>(s);
                 table.rows.insert(table.rows.begin(), {std::make_shared<TableCell>("zero")});
             },
             [] {
                 // The new top row shifts "three" from index 2 to index 3.
                 auto table = table_of({{"zero"}, start_rows[0], start_rows[1], start_rows[2],
                                        start_rows[3]},
                                       3);
                 return table;
             }},
            {"the selected row erased",
             [](Stage& s) {
                 auto& rows = shown<Table>(s).rows;
                 rows.erase(rows.begin() + 2);
             },
             [] { return table_of({start_rows[0], start_rows[1], start_rows[3]}); }},
            {"cleared", [](Stage& s) { shown<Table>(s).rows.clear(); },
             [] { return table_of({}); }},
            {"cleared and refilled",
             [](Stage& s) {
                 auto& table = shown<Table>(s);
                 table.rows.clear();
                 table.row({"new", "9"});
                 table.row({"newer", "8"});
                 table.row({"newest", "7"});
             },
             [] { return table_of({{"new", "9"}, {"newer", "8"}, {"newest", "7"}}); }},
            {"a cell edited in place",
             [](Stage& s) { shown<Table>(s).rows[0][0]->text = "uno"; },
             [] {
                 auto rows = start_rows;
                 rows[0][0] = "uno";
                 return table_of(rows, 2);
             }},
            {"columns renamed", [](Stage& s) { shown<Table>(s).columns = {"Name", "Value"}; },
             [] {
                 auto table = table_of(start_rows, 2);
                 table->columns = {"Name", "Value"};
                 return table;
             }},
        },
        table_selection);
}

// same_size is the paragraph reversed: it has the same length and the same code points, so only a
// comparison of the text itself can tell it apart.
TEST(CachesFollowChanges, WrappedLabel) {
    const auto start = [] { return label_of(paragraph); };
    std::string same_size = paragraph;
    std::reverse(same_size.begin(), same_size.end());
    expect_follows(
        "WrappedLabel", start,
        {
            {"text assigned", [](Stage& s) { shown<WrappedLabel>(s).text = "short"; },
             [] { return label_of("short"); }},
            {"text of the same size assigned",
             [same_size](Stage& s) { shown<WrappedLabel>(s).text = same_size; },
             [same_size] { return label_of(same_size); }},
            {"text edited in place", [](Stage& s) { shown<WrappedLabel>(s).text[4] = '_'; },
             [] {
                 std::string edited = paragraph;
                 edited[4] = '_';
                 return label_of(edited);
             }},
            {"narrower", [](Stage& s) { shown<WrappedLabel>(s).bounds.w = 120; },
             [] { return label_of(paragraph, 120); }},
            {"font changed", [](Stage& s) { s.scene.theme.font = "Microsoft YaHei"; },
             [] { return label_of(paragraph); }},
            {"another renderer at the same address", [](Stage& s) { s.replace_renderer(1.5f); },
             [] { return label_of(paragraph); }},
        });
}

TEST(CachesFollowChanges, Notification) {
    const auto start = [] { return notice_of(notice_title, paragraph); };
    std::string same_size = paragraph;
    std::reverse(same_size.begin(), same_size.end());
    std::string too_long;
    // Four hundred words: more than the notice's fixed height can show, so the body is cut.
    for (int i = 0; i < 400; ++i)
        too_long += "word" + std::to_string(i) + " ";
    expect_follows(
        "Notification", start,
        {
            {"title assigned", [](Stage& s) { shown<Notification>(s).text = "Saved"; },
             [] { return notice_of("Saved", paragraph); }},
            {"body assigned", [](Stage& s) { shown<Notification>(s).body = "done"; },
             [] { return notice_of(notice_title, "done"); }},
            {"body of the same size assigned",
             [same_size](Stage& s) { shown<Notification>(s).body = same_size; },
             [same_size] { return notice_of(notice_title, same_size); }},
            {"body edited in place", [](Stage& s) { shown<Notification>(s).body[4] = '_'; },
             [] {
                 std::string edited = paragraph;
                 edited[4] = '_';
                 return notice_of(notice_title, edited);
             }},
            {"title edited in place", [](Stage& s) { shown<Notification>(s).text[0] = 's'; },
             [] { return notice_of("saved to the shared folder", paragraph); }},
            {"body too long for the window assigned",
             [too_long](Stage& s) { shown<Notification>(s).body = too_long; },
             [too_long] { return notice_of(notice_title, too_long); }},
            {"narrower", [](Stage& s) { shown<Notification>(s).bounds.w = 200; },
             [] { return notice_of(notice_title, paragraph, 200); }},
            {"font changed", [](Stage& s) { s.scene.theme.font = "Microsoft YaHei"; },
             [] { return notice_of(notice_title, paragraph); }},
            {"another renderer at the same address", [](Stage& s) { s.replace_renderer(1.5f); },
             [] { return notice_of(notice_title, paragraph); }},
        });
}

TEST(CachesFollowChanges, ListBoxAndGridView) {
    using Make = std::shared_ptr<ListBox> (*)(const std::vector<std::string>&, int);
    // Both controls are driven through ListBox and checked with the same cases. Each starts with 8
    // items and item 5 selected.
    const std::pair<const char*, Make> kinds[] = {{"ListBox", list_of}, {"GridView", tiles_of}};
    for (const auto& [kind, make] : kinds) {
        const auto start = [make] { return make(numbered("item ", 8), 5); };
        expect_follows(
            kind, start,
            {
                {"cleared", [](Stage& s) { shown<ListBox>(s).items.clear(); },
                 [make] { return make({}, -1); }},
                {"cleared and refilled",
                 [](Stage& s) {
                     auto& list = shown<ListBox>(s);
                     list.items.clear();
                     // An assignment of new items leaves no selection in the end state, just as
                     // clearing does.
                     list.items = numbered("new ", 8);
                 },
                 [make] { return make(numbered("new ", 8), -1); }},
                {"same-size assign",
                 [](Stage& s) { shown<ListBox>(s).items = numbered("ITEM ", 8); },
                 [make] { return make(numbered("ITEM ", 8), -1); }},
                {"erased below the selection",
                 [](Stage& s) {
                     auto& items = shown<ListBox>(s).items;
                     // Erases items 6 and 7, which lie below the selection, so the selection at 5
                     // stays.
                     items.erase(items.begin() + 6, items.end());
                 },
                 [make] { return make(numbered("item ", 6), 5); }},
                {"edited in place", [](Stage& s) { shown<ListBox>(s).items.replace(0, "first"); },
                 [make] {
                     auto items = numbered("item ", 8);
                     items[0] = "first";
                     return make(items, 5);
                 }},
                {"font changed", [](Stage& s) { s.scene.theme.font = "Microsoft YaHei"; },
                 [make] { return make(numbered("item ", 8), 5); }},
            },
            list_selection);
    }
}

TEST(CachesFollowChanges, PopupMenu) {
    const auto start = [] { return menu_of({"one", "two", "three"}); };
    expect_follows(
        "PopupMenu", start,
        {
            {"cleared and a separator added",
             [](Stage& s) {
                 auto& menu = shown<PopupMenu>(s);
                 menu.items.clear();
                 menu.separator();
             },
             [] { return menu_of({"-"}); }},
            {"rows replaced one for one",
             [](Stage& s) {
                 auto& menu = shown<PopupMenu>(s);
                 // A separator replaces item 1 one for one, so the number of rows stays the same
                 // while its kind changes.
                 PopupMenu::Item separator;
                 separator.separator = true;
                 menu.items.replace(1, separator);
             },
             [] { return menu_of({"one", "-", "three"}); }},
            {"a row renamed", [](Stage& s) {
                 auto& menu = shown<PopupMenu>(s);
                 PopupMenu::Item renamed = menu.items[0];
                 renamed.label = "first";
                 menu.items.replace(0, renamed);
             },
             [] { return menu_of({"first", "two", "three"}); }},
        });
}

TEST(CachesFollowChanges, CommandPalette) {
    const auto start = [] { return palette_of(numbered("cmd ", 30)); };
    expect_follows(
        "CommandPalette", start,
        {
            {"a command replaced, then one added",
             [](Stage& s) {
                 auto& palette = shown<CommandPalette>(s);
                 // A replacement followed by an addition, so any cache must follow both in the
                 // same frame.
                 palette.commands.replace(1, {"Quit", [] {}});
                 palette.command("cmd 30", [] {});
             },
             [] {
                 auto names = numbered("cmd ", 31);
                 names[1] = "Quit";
                 return palette_of(names);
             }},
            {"commands cleared",
             [](Stage& s) {
                 auto& palette = shown<CommandPalette>(s);
                 palette.commands.clear();
                 palette.command("only", [] {});
             },
             [] { return palette_of({"only"}); }},
        });
}

TEST(CachesFollowChanges, TextFieldAndTextArea) {
    // Three hundred characters at 7 each is 2100 units, much wider than the 240-wide field, so the
    // view has to scroll to show the caret.
    const std::string wide(300, 'w');
    for (const bool multi_line : {false, true}) {
        // A single line: the whole text; several: the long line, then the one below it.
        const std::string text = multi_line ? "short a\n" + wide + "\nshort b" : wide;
        const auto start = [=] { return field_of(text, multi_line); };
        // A single line gets End, which moves to the end of the wide text. Several lines get
        // Ctrl+Home, Down, End and Down, which moves to the end of the wide line and then to the
        // line below it.
        const std::vector<Key> keys =
            multi_line ? std::vector<Key>{{key_home, true}, {key_down}, {key_end}, {key_down}}
                       : std::vector<Key>{{key_end}};
        expect_follows(
            multi_line ? "TextArea" : "TextField", start,
            {
                {"same-size assign",
                 [](Stage& s) {
                     auto& field = shown<TextField>(s);
                     std::string other = field.text;
                     // Every 'w' becomes 'x', so the text has the same length and the same width
                     // under the counting renderer, which measures by code points.
                     std::replace(other.begin(), other.end(), 'w', 'x');
                     field.text = other;
                 },
                 [=] {
                     std::string other = text;
                     std::replace(other.begin(), other.end(), 'w', 'x');
                     return field_of(other, multi_line);
                 }},
                {"upper-cased in place",
                 [](Stage& s) {
                     for (char& c : shown<TextField>(s).text)
                         c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                 },
                 [=] {
                     std::string upper = text;
                     for (char& c : upper)
                         c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                     return field_of(upper, multi_line);
                 }},
                {"font changed", [](Stage& s) { s.scene.theme.font = "Microsoft YaHei"; },
                 [=] { return field_of(text, multi_line); }},
                {"another renderer at the same address", [](Stage& s) { s.replace_renderer(1.5f); },
                 [=] { return field_of(text, multi_line); }},
            },
            nullptr, keys);
    }
}

// ---- what an idle frame costs ---------------------------------------------

struct Work {
    int measures;
    std::size_t measured_bytes;
    int draws;
    std::size_t drawn_bytes;
    std::size_t commands;
};

// The work of an idle frame after the control has settled.
Work idle_work(std::shared_ptr<Widget> control) {
    Stage stage;
    stage.show(std::move(control));
    for (int i = 0; i < 3; ++i)
        stage.frame();
    const CountingText& text = *stage.text;
    return {text.measures, text.measured_bytes, text.draws, text.drawn_bytes,
            stage.canvas.commands.size()};
}

// The same control at n and at 10n items must make the same number of measure calls, draw calls
// and canvas commands. Byte totals may grow by at most half: a small total of 1000 allows up to
// 1500 in the large one.
void expect_flat(const char* control, const std::function<std::shared_ptr<Widget>(int)>& make,
                 int n) {
    SCOPED_TRACE(control);
    const Work small = idle_work(make(n));
    const Work large = idle_work(make(10 * n));
    EXPECT_EQ(large.measures, small.measures);
    EXPECT_LE(large.measured_bytes, small.measured_bytes + small.measured_bytes / 2);
    EXPECT_EQ(large.draws, small.draws);
    EXPECT_LE(large.drawn_bytes, small.drawn_bytes + small.drawn_bytes / 2);
    EXPECT_EQ(large.commands, small.commands);
}

// Roots only, with no children, so every node is one row.
std::shared_ptr<Widget> flat_tree(int count) {
    std::vector<std::shared_ptr<TreeNode>> roots;
    for (const auto& name : numbered("node ", count))
        roots.push_back(tree_node(name));
    return tree_of(roots);
}

std::shared_ptr<Widget> long_grid(int count) {
    Properties properties;
    for (int i = 0; i < count; ++i) {
        // Names p1000 onward keep four digits up to 500 properties, so the names in view are the
        // same size at n = 50 and at 500. Values cycle through bool, double and string.
        const std::string name = "p" + std::to_string(1000 + i);
        if (i % 3 == 0)
            properties.emplace_back(name, i % 2 == 0);
        else if (i % 3 == 1)
            properties.emplace_back(name, static_cast<double>(i));
        else
            properties.emplace_back(name, std::string("v") + std::to_string(1000 + i));
    }
    return grid_of(properties);
}

std::shared_ptr<Widget> long_table(int count) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({"row " + std::to_string(10000 + i), std::to_string(10000 + i)});
    return table_of(rows, 1);
}

std::shared_ptr<Widget> long_label(int words) {
    std::string text;
    // Each word has five digits up to 2000 words, so every line of wrapping has the same shape at
    // both sizes.
    for (int i = 0; i < words; ++i)
        text += "word" + std::to_string(10000 + i) + " ";
    return label_of(text);
}

TEST(IdleFrameCost, DataViewsDoTheSameWorkAtTenTimesTheData) {
    expect_flat("TreeView", flat_tree, 200);
    expect_flat("PropertyGrid", long_grid, 50);
    expect_flat("Table", long_table, 200);
    expect_flat("WrappedLabel", long_label, 200);
}

TEST(IdleFrameCost, ListsAndFieldsDoTheSameWorkAtTenTimesTheData) {
    expect_flat("ListBox", [](int n) { return list_of(numbered("item ", n), 1); }, 200);
    expect_flat("GridView", [](int n) { return tiles_of(numbered("item ", n), 1); }, 200);
    expect_flat("PopupMenu", [](int n) { return menu_of(numbered("row ", n)); }, 200);
    expect_flat("CommandPalette", [](int n) { return palette_of(numbered("cmd ", n)); }, 200);
    // Each line is more than 300 characters long, and 20 lines are compared with 200.
    expect_flat("TextArea",
                [](int n) {
                    std::string text;
                    for (int i = 0; i < n; ++i)
                        text += "line " + std::to_string(10000 + i) + " " + std::string(300, 'x') + "\n";
                    return field_of(text, true);
                },
                20);
}

// A shown notice keeps its wrapped lines: an idle frame measures none of its
// text, however long, and a change wraps it again once.
TEST(IdleFrameCost, AShownNoticeMeasuresNoText) {
    std::string long_body;
    for (int i = 0; i < 400; ++i)
        long_body += "word" + std::to_string(i) + " ";
    // A short body of non-Latin code points, a paragraph that wraps, and a body long enough to be
    // cut.
    const std::pair<const char*, std::string> bodies[] = {
        {"one line", "操作已完成"},
        {"wrapped to several lines", paragraph},
        {"cut to the window", long_body},
    };
    for (const auto& [name, body] : bodies) {
        SCOPED_TRACE(name);
        Stage stage;
        // A first frame before the notice is shown, so that the frames after show() are the ones
        // counted.
        stage.frame();
        const auto notice = std::make_shared<Notification>(notice_title, body);
        notice->show(stage.scene, 60);
        stage.frame();
        stage.frame();
        // After two frames the notice has settled, and this idle frame must measure no text at
        // all.
        EXPECT_EQ(stage.text->measured_bytes, 0u);
        // Appends to the body in place, with no assignment, and the next frame must notice this
        // and measure again.
        notice->body += " and more";
        stage.frame();
        EXPECT_GT(stage.text->measured_bytes, 0u);
        stage.frame();
        EXPECT_EQ(stage.text->measured_bytes, 0u);
    }
}

// A pane places, and its children lay out, only what is in its view.
class CountingLayout : public Widget {
public:
    // Holds a reference to a counter owned by the caller, so every child of one pane adds to the
    // same count.
    explicit CountingLayout(int& layouts) : layouts(layouts) {}
    void layout(Scene&) override { ++layouts; }

private:
    int& layouts;
};

TEST(IdleFrameCost, APaneLaysOutOnlyTheChildrenInItsView) {
    // Counts the layout calls in one idle frame of a column pane holding count children. The pane
    // is scrolled to the middle first, so the children in view are neither the first nor the last
    // ones.
    const auto layouts_of_an_idle_frame = [](int count) {
        int layouts = 0;
        Stage stage;
        auto pane = std::make_shared<ScrollPane>();
        pane->bounds = {20, 20, 300, 400};
        pane->layout_mode = LayoutMode::column;
        for (int i = 0; i < count; ++i)
            pane->emplace<CountingLayout>(layouts);
        stage.show(pane);
        stage.frame();
        pane->scroll(pane->max_scroll() / 2);
        stage.frame();
        // Reset after the scroll has taken effect, so only the idle frame that follows is counted.
        layouts = 0;
        stage.frame();
        return layouts;
    };
    const int small = layouts_of_an_idle_frame(100);
    EXPECT_GT(small, 0);
    EXPECT_LT(small, 30); // a frame may lay out twice; 9 of the 100 are in view
    // Ten times the children must give exactly the same count, since the same number of children
    // are in view.
    EXPECT_EQ(layouts_of_an_idle_frame(1000), small);
}
