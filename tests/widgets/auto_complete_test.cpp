// AutoComplete and ComboBox with their suggestion popup in a scene.
#include "paint_reader.hpp"
#include "scene_fixture.hpp"
#include "text_helpers.hpp"

#include "widgets/auto_complete.hpp"
#include "widgets/combo_box.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/dialog.hpp"
#include "widgets/popup_menu.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Key codes passed to key_event in these tests.
constexpr int enter = 13, up = 38, down = 40;
// The field's bottom edge is at 100 + 36 = 136, which the popup placement below is checked
// against.
const Rect field_area{10, 100, 200, 36};

// Row labels in list order, so tests can compare a whole list with one EXPECT_EQ.
std::vector<std::string> labels_of(const PopupMenu& menu) {
    std::vector<std::string> labels;
    for (const auto& row : menu.items)
        labels.push_back(row.label);
    return labels;
}

// A focused suggestion field in the root of an 800 x 600 scene.
template <class Field = AutoComplete> class SuggestionScene : public SceneFixture {
public:
    // Held through a shared_ptr. open_suggestions needs the field to be shared and throws
    // std::bad_weak_ptr otherwise, as TheFieldMustBeShared shows.
    std::shared_ptr<Field> field;

    // Adds the field to the scene root, places it at field_area and runs one frame, then focuses
    // it. Each test therefore starts from a focused field with no list open.
    explicit SuggestionScene(std::vector<std::string> items) {
        field = add<Field>(std::move(items));
        field->bounds = field_area;
        frame();
        scene.focus(field);
    }

    // suggestions is a weak reference. This returns null when no list has opened, or once the list
    // has closed and been dropped.
    std::shared_ptr<PopupMenu> popup() const { return field->suggestions.lock(); }
};

// Delivers text through a frame's Input, so it reaches whichever widget the scene has focused
// rather than a chosen widget.
void type(SceneFixture& fixture, std::string text) {
    Input input;
    input.text = std::move(text);
    fixture.frame(input);
}

} // namespace

TEST(AutoCompleteConstruction, DefaultsAndIdentity) {
    AutoComplete field;
    EXPECT_EQ(field.kind(), ControlKind::AutoComplete);
    EXPECT_STREQ(field.class_name(), "AutoComplete");
    ASSERT_EQ(field.items.size(), 4u);
    EXPECT_EQ(field.items[0], "Veyra");
    EXPECT_EQ(field.items[1], "VeyraUI");
    EXPECT_EQ(field.placeholder, "输入以匹配…");
    EXPECT_EQ(field.inset_right(), 32);

    ComboBox combo;
    EXPECT_EQ(combo.kind(), ControlKind::ComboBox);
    EXPECT_STREQ(combo.class_name(), "ComboBox");
    EXPECT_EQ(combo.items, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(combo.placeholder, "输入或选择…");
}

// Matching is by substring, ignoring ASCII case: "ph" is inside Alpha and ALPHABET but not inside
// beta.
TEST(AutoCompleteSuggestions, TypingFiltersCaseInsensitively) {
    SuggestionScene fixture({"Alpha", "beta", "ALPHABET"});
    send(*fixture.field, text_event("ph"));
    auto popup = fixture.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(labels_of(*popup), (std::vector<std::string>{"Alpha", "ALPHABET"}));
    ASSERT_EQ(fixture.scene.overlays.size(), 1u);
    EXPECT_TRUE(fixture.scene.overlays[0].popup);
    EXPECT_TRUE(fixture.scene.overlays[0].passive);
    EXPECT_TRUE(fixture.field->focused());
    // The list has the field's x and width and starts 4 px under the field's bottom edge of 136.
    expect_rect(popup->bounds, {10, 140, 200, popup->bounds.h});

    // The text becomes "phx", which matches nothing. The list then closes and its weak reference
    // expires.
    send(*fixture.field, text_event("x"));
    EXPECT_TRUE(fixture.scene.overlays.empty());
    EXPECT_TRUE(fixture.field->suggestions.expired());
}

TEST(AutoCompleteSuggestions, WithoutRoomBelowTheListOpensAboveTheField) {
    const struct {
        float field_y;
        bool above;
    } cases[] = {{100, false}, {540, true}, {560, true}};
    for (const auto& c : cases) {
        SuggestionScene fixture({"Alpha", "Alpine", "Alps", "Altitude"});
        fixture.field->bounds.y = c.field_y;
        fixture.frame();
        send(*fixture.field, key_event(down));
        const auto popup = fixture.popup();
        ASSERT_NE(popup, nullptr) << c.field_y;
        const Rect list = popup->bounds, field = fixture.field->absolute_rect;
        EXPECT_EQ(list.y >= field.y + field.h, !c.above) << c.field_y;
        EXPECT_EQ(list.y + list.h <= field.y, c.above) << c.field_y;
        // Either way the list stays inside the 0 to 600 scene height.
        EXPECT_GE(list.y, 0) << c.field_y;
        EXPECT_LE(list.y + list.h, 600) << c.field_y;
    }
}

TEST(AutoCompleteSuggestions, OnlyNonAsciiBytesKeepTheirCase) {
    SuggestionScene fixture({"Émile", "émile", "EMILE"});
    send(*fixture.field, text_event("émi"));
    // É and é differ only in non-ASCII bytes, so neither folds to the other. EMILE has a plain E
    // where the query has é.
    EXPECT_EQ(labels_of(*fixture.popup()), (std::vector<std::string>{"émile"}));
}

TEST(AutoCompleteSuggestions, ANewListReplacesTheOld) {
    SuggestionScene fixture({"Alpha", "Alps"});
    send(*fixture.field, text_event("A"));
    const auto first = fixture.popup();
    send(*fixture.field, text_event("l"));
    ASSERT_EQ(fixture.scene.overlays.size(), 1u);
    // Each keystroke builds a new PopupMenu that replaces the old one. Only one overlay remains,
    // and it is the new list.
    EXPECT_NE(fixture.popup(), first);
    EXPECT_EQ(fixture.scene.overlays[0].widget, fixture.popup());
    send(*fixture.field, key_event(8)); // deleting refreshes too
    // Deleting back to "A" relists both items.
    EXPECT_EQ(labels_of(*fixture.popup()), (std::vector<std::string>{"Alpha", "Alps"}));
}

TEST(AutoCompleteSuggestions, AnUnfocusedFieldOpensNothing) {
    SuggestionScene fixture({"Alpha"});
    fixture.scene.focus(nullptr);
    send(*fixture.field, text_event("A"));
    EXPECT_TRUE(fixture.scene.overlays.empty());
    AutoComplete detached({"Alpha"});
    // A field outside any scene has nowhere to open its list, so the call returns without opening
    // one.
    detached.open_suggestions(true); // no scene: nothing
    EXPECT_TRUE(detached.suggestions.expired());
}

TEST(AutoCompleteKeys, DownOpensEverythingThenMovesTheActiveRow) {
    SuggestionScene fixture({"Alpha", "Beta", "Gamma"});
    // Down on a field with no list opens every item unfiltered, with row 0 active, and the key
    // counts as handled.
    Event first = key_event(down);
    fixture.field->event(first);
    EXPECT_TRUE(first.handled);
    auto popup = fixture.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->items.size(), 3u);
    EXPECT_EQ(popup->active, 0);
    send(*fixture.field, key_event(down));
    EXPECT_EQ(popup->active, 1);
    send(*fixture.field, key_event(up));
    EXPECT_EQ(popup->active, 0);
}

TEST(AutoCompleteKeys, EnterChoosesTheActiveRow) {
    SuggestionScene fixture({"Alpha", "Beta"});
    send(*fixture.field, text_event("Al"));
    int changes = 0;
    fixture.field->on_change = [&](Widget&) { ++changes; };
    send(*fixture.field, key_event(enter));
    EXPECT_EQ(fixture.field->text, "Alpha");
    // The caret sits at the end of the chosen text, at byte 5 of "Alpha".
    EXPECT_EQ(fixture.field->caret, 5u);
    // Choosing a row leaves nothing on the undo stack.
    EXPECT_TRUE(fixture.field->undo_stack.empty());
    EXPECT_TRUE(fixture.scene.overlays.empty());
    EXPECT_TRUE(fixture.field->focused());
    EXPECT_EQ(changes, 1);
}

TEST(AutoCompleteKeys, EnterAndUpWithoutAPopupGoToTheField) {
    SuggestionScene fixture({"Alpha"});
    std::string submitted = "none";
    fixture.field->on_submit = [&](const std::string& text) { submitted = text; };
    Event key = key_event(up);
    fixture.field->event(key);
    // With no list, Up is left for the field and stays unhandled. Enter goes to on_submit with the
    // empty text and opens no list.
    EXPECT_FALSE(key.handled);
    send(*fixture.field, key_event(enter));
    EXPECT_EQ(submitted, "");
    EXPECT_TRUE(fixture.scene.overlays.empty());
}

TEST(AutoCompletePointer, ClickingARowTakesItAndReturnsFocus) {
    SuggestionScene fixture({"Alpha", "Beta"});
    send(*fixture.field, key_event(down));
    const auto popup = fixture.popup();
    // The offset is meant to land inside the second row, whose label, Beta, the field then takes.
    const Vec2 second_row{popup->absolute_rect.x + 20, popup->absolute_rect.y + 6 + 34 + 10};
    fixture.click(second_row);
    EXPECT_EQ(fixture.field->text, "Beta");
    EXPECT_TRUE(fixture.scene.overlays.empty());
    EXPECT_TRUE(fixture.field->focused());
}

TEST(AutoCompleteChoice, RefusedItemsThrowAndGoneFieldsAreSkipped) {
    SuggestionScene fixture({"much too long"});
    // "much too long" exceeds the 4-byte max_length, so the choice must be refused.
    fixture.field->max_length = 4;
    send(*fixture.field, key_event(down));
    const auto popup = fixture.popup();
    // The refusal surfaces as an exception from choose, and the field's text stays empty.
    EXPECT_EQ(message_of([&] { popup->choose(0); }), "Invalid field value");
    EXPECT_EQ(fixture.field->text, "");

    SuggestionScene gone({"Alpha"});
    send(*gone.field, key_event(down));
    const auto orphan = gone.popup();
    // The field is removed and its last shared_ptr released, so the popup's link to it is gone.
    gone.scene.root().remove(gone.field);
    gone.field.reset();
    // Choosing then finds no field and does nothing rather than throwing.
    EXPECT_NO_THROW(orphan->choose(0));
}

TEST(AutoCompleteChoice, TheFieldMustBeShared) {
    Scene scene;
    AutoComplete field({"Alpha"});
    // The field has a scene, but it lives on the stack with no owning shared_ptr.
    field.scene = &scene;
    EXPECT_THROW(field.open_suggestions(true), std::bad_weak_ptr);
    field.scene = nullptr;
}

TEST(AutoCompleteModal, KeepsFocusAndAcceptsFromTheKeyboard) {
    SceneFixture fixture;
    auto modal = std::make_shared<Modal>();
    // The field lives inside the modal rather than in the scene root.
    auto field = modal->emplace<AutoComplete>(std::vector<std::string>{"Alpha", "Beta"});
    field->bounds = {16, 60, 240, 36};
    modal->open(fixture.scene);
    fixture.scene.focus(field);
    fixture.frame();
    send(*field, text_event("Al"));
    fixture.frame();
    EXPECT_EQ(fixture.scene.focused, field);
    // Both the modal and the suggestion list are overlays, and the field keeps the focus.
    EXPECT_EQ(fixture.scene.overlays.size(), 2u);
    Input enter_frame;
    enter_frame.enter = true;
    // Enter arrives through the frame's input rather than as a key event, and it still chooses the
    // active row, Alpha.
    fixture.frame(enter_frame);
    EXPECT_EQ(field->text, "Alpha");
    ASSERT_EQ(fixture.scene.overlays.size(), 1u);
    // Only the list closes; the modal stays open.
    EXPECT_EQ(fixture.scene.overlays[0].widget, modal);
}

TEST(ComboBoxGlyph, ListsEveryItemWhateverTheText) {
    SuggestionScene<ComboBox> fixture({"One", "Two", "Three"});
    fixture.field->value("zzz");
    // The press lands 10 px from the field's right edge, on the drop glyph.
    fixture.click({field_area.x + field_area.w - 10, field_area.y + 18});
    ASSERT_NE(fixture.popup(), nullptr);
    EXPECT_EQ(labels_of(*fixture.popup()), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(fixture.field->text, "zzz"); // the clear action is never reached
    EXPECT_TRUE(fixture.field->focused());
}

// A list that shows the field's text opens on that row, so opening and
// confirming keeps the text.
TEST(SuggestionKeys, TheListOpensOnTheCurrentText) {
    SuggestionScene<ComboBox> combo({"One", "Two", "Three"});
    const Vec2 glyph{field_area.x + field_area.w - 10, field_area.y + 18};
    // The first glyph click opens the list at row 0. Down moves to row 1 and Enter chooses Two.
    combo.click(glyph);
    combo.key(down);
    combo.key(enter);
    ASSERT_EQ(combo.field->text, "Two");
    combo.click(glyph);
    ASSERT_NE(combo.popup(), nullptr);
    // Reopened, the active row starts on the row equal to the current text, Two, at index 1.
    EXPECT_EQ(combo.popup()->active, 1);
    combo.key(enter);
    EXPECT_EQ(combo.field->text, "Two");
    EXPECT_TRUE(combo.scene.overlays.empty());

    SuggestionScene<AutoComplete> field({"Alpha", "Alps"});
    field.field->value("Alps");
    // Down opens the full list with the Alps row active, so Enter keeps "Alps".
    field.key(down);
    field.key(enter);
    EXPECT_EQ(field.field->text, "Alps");
}

TEST(ComboBoxGlyph, ASecondPressOnTheGlyphClosesTheList) {
    SuggestionScene<ComboBox> fixture({"One", "Two"});
    const Vec2 glyph{field_area.x + field_area.w - 10, field_area.y + 18};
    const int open_after[] = {1, 0, 1}; // presses well apart: no double click
    for (const int open : open_after) {
        fixture.click(glyph);
        // One second between presses keeps them apart, so none counts as a double click.
        fixture.now += 1;
        EXPECT_EQ(fixture.scene.overlays.size(), static_cast<std::size_t>(open));
        EXPECT_TRUE(fixture.field->focused());
    }
    fixture.scene.close_top();
    // Typing "T" reopens a list of only the matching items, and the glyph closes that list as
    // well.
    type(fixture, "T"); // a filtered list closes on the glyph too
    ASSERT_EQ(fixture.scene.overlays.size(), 1u);
    fixture.click(glyph);
    EXPECT_TRUE(fixture.scene.overlays.empty());
}

TEST(ComboBoxGlyph, DrawsTheDropGlyphInsteadOfTheClearGlyph) {
    SuggestionScene<ComboBox> fixture({"One"});
    TextRecorder recorder;
    fixture.canvas.renderer = &recorder;
    fixture.field->value("One");
    fixture.frame();
    // The recorder must hold the drop glyph, and no clear glyph, next to the field's text.
    EXPECT_NE(recorder.find("⌄"), nullptr);
    EXPECT_EQ(recorder.find("×"), nullptr);
    EXPECT_NE(recorder.find("One"), nullptr);
}

namespace {

// What a sequence leaves in a suggestion field and its list.
struct Outcome {
    std::string text;
    std::uint64_t caret = 0;
    std::vector<std::string> listed; // empty: no list open
    bool focused = false;
    // Defaulted equality lets EXPECT_EQ compare whole outcomes field by field.
    bool operator==(const Outcome&) const = default;
};

// Lets gtest print an Outcome when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << "{'" << o.text << "' caret " << o.caret << " focused " << o.focused << " list";
    for (const auto& label : o.listed)
        out << " " << label;
    return out << "}";
}

// Types, then clicks the field at `x` from its left edge (negative: from its
// right edge), then types again. With `list_closed` the list that the first
// typing opened is closed just before the click.
template <class Field>
Outcome type_click_type(const std::string& first, float x, const std::string& then,
                        bool list_closed) {
    SuggestionScene<Field> fixture({"One", "Two", "Three", "Veyra"});
    type(fixture, first);
    const auto popup = fixture.popup();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_NE(popup, nullptr) << first << ": the typing opens the list";
    if (list_closed && popup)
        fixture.scene.close(popup.get());
    const Rect field = fixture.field->absolute_rect;
    // A negative x counts back from the right edge, so -10 lands 10 px inside it. The click is at
    // the field's vertical middle.
    fixture.click({x >= 0 ? field.x + x : field.x + field.w + x, field.y + field.h / 2});
    if (!then.empty())
        type(fixture, then);
    Outcome outcome{fixture.field->text, fixture.field->caret, {}, fixture.field->focused()};
    // A list counts only while its popup is alive and an overlay is open. Otherwise listed stays
    // empty.
    if (const auto list = fixture.popup(); list && !fixture.scene.overlays.empty())
        outcome.listed = labels_of(*list);
    return outcome;
}

} // namespace

// A click on the field whose own list is open closes the list and then acts as
// it would with the list closed.
TEST(SuggestionPointer, APressOnTheFieldUnderItsListReachesTheField) {
    const std::vector<std::string> every{"One", "Two", "Three", "Veyra"};
    const struct {
        const char* name;
        // Points at one instantiation of type_click_type, so the two field types can share one
        // case table.
        Outcome (*run)(const std::string&, float, const std::string&, bool);
        std::string first;
        float x;
        std::string then;
        Outcome expected;
    } cases[] = {
        {"ComboBox click before the text places the caret",
         &type_click_type<ComboBox>,
         "tw",
         3,
         "X",
         {"Xtw", 1, {}, true}},
        {"AutoComplete clear glyph clears",
         &type_click_type<AutoComplete>,
         "V",
         -10,
         "",
         {"", 0, every, true}},
    };
    // Each case runs twice: once with the list closed before the click and once with it open. Both
    // runs must end the same.
    for (const auto& c : cases) {
        const Outcome closed = c.run(c.first, c.x, c.then, true);
        EXPECT_EQ(closed, c.expected) << c.name << ", list closed";
        EXPECT_EQ(c.run(c.first, c.x, c.then, false), closed) << c.name << ", list open";
    }
}

// A press beside a suggestion list closes it and goes on to the control under
// the pointer, which takes the focus and the typing that follows.
template <class Field> void press_beside_the_list_then_type() {
    // A default-constructed Field supplies the class name, so a failure shows which instantiation
    // ran.
    SCOPED_TRACE(Field().class_name());
    SuggestionScene<Field> fixture({"Veyra", "Vertex", "Velvet"});
    // The template keyword is needed because fixture's type depends on Field.
    const auto other = fixture.template add<TextField>();
    other->bounds = {400, 300, 200, 36};
    fixture.frame();
    type(fixture, "ve");
    ASSERT_FALSE(fixture.scene.overlays.empty());
    // The point is inside the other TextField at {400, 300, 200, 36}, away from the list.
    fixture.click({450, 318});
    type(fixture, "Q");
    EXPECT_TRUE(fixture.scene.overlays.empty());
    EXPECT_TRUE(other->focused());
    EXPECT_EQ(other->text, "Q");
    // The suggestion field keeps its typed "ve".
    EXPECT_EQ(fixture.field->text, "ve");
}

TEST(SuggestionPointer, APressBesideTheListReachesThePressedField) {
    press_beside_the_list_then_type<AutoComplete>();
    press_beside_the_list_then_type<ComboBox>();
}

// Only a popup that took the focus swallows the press that closes it; past a
// suggestion list the press is captured, released and counted as usual.
TEST(SuggestionPointer, OnlyAPopupThatTookTheFocusSwallowsThePress) {
    const struct {
        bool passive;
        int presses;
        int releases;
        int last_clicks;
    } cases[] = {{true, 2, 2, 2}, {false, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passive ? "passive" : "took the focus");
        SceneFixture fixture;
        const auto probe = fixture.add(Rect{400, 300, 100, 40});
        fixture.frame();
        const auto menu = std::make_shared<PopupMenu>();
        menu->item("Alpha", nullptr);
        // The last argument sets whether the menu opens passive or takes the focus.
        menu->open(fixture.scene, {10, 10}, c.passive);
        fixture.click({450, 320}); // closes the menu
        EXPECT_TRUE(fixture.scene.overlays.empty());
        fixture.click({451, 320}); // 0 s later, 1 px away
        EXPECT_EQ(probe->count(EventType::press), c.presses);
        EXPECT_EQ(probe->count(EventType::release), c.releases);
        ASSERT_NE(probe->last(EventType::press), nullptr);
        EXPECT_EQ(probe->last(EventType::press)->clicks, c.last_clicks);
        // The probe ends focused in both cases.
        EXPECT_EQ(fixture.scene.focused, probe);
    }
}

// Tab from a field whose list is open closes the list and moves on as it would
// from the field alone; the field is last in the order, so Tab wraps.
TEST(SuggestionKeys, TabClosesTheListAndTheNextControlTakesTheTyping) {
    const struct {
        bool shift;
        int receiver; // index into before
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        SceneFixture fixture;
        // These fields come before the AutoComplete in the tab order, and the AutoComplete is
        // added last.
        const std::shared_ptr<TextField> before[] = {fixture.add<TextField>(),
                                                     fixture.add<TextField>()};
        before[0]->bounds = {10, 20, 200, 36};
        before[1]->bounds = {10, 60, 200, 36};
        const auto field = fixture.add<AutoComplete>();
        field->bounds = field_area;
        fixture.frame();
        fixture.scene.focus(field);
        type(fixture, "v");
        ASSERT_FALSE(field->suggestions.expired()) << c.shift;
        // Tab from the last field wraps to before[0]. Shift-Tab goes back to before[1].
        fixture.tab(c.shift);
        type(fixture, "abc");
        EXPECT_TRUE(fixture.scene.overlays.empty()) << c.shift;
        EXPECT_TRUE(before[c.receiver]->focused()) << c.shift;
        EXPECT_EQ(before[c.receiver]->text, "abc") << c.shift;
        EXPECT_EQ(field->text, "v") << c.shift;
    }
}

// The palette opened over an open list closes the list: it is not drawn under
// the palette, nor open again when the palette closes.
TEST(SuggestionOverlays, CtrlKClosesTheListUnderThePalette) {
    SuggestionScene fixture({"Veyra", "VeyraUI"});
    // The scene needs a palette before its shortcut can open one.
    fixture.scene.palette = std::make_shared<CommandPalette>();
    type(fixture, "v");
    ASSERT_NE(fixture.popup(), nullptr);
    // The true argument adds the modifier, making this the Ctrl+K of the test name.
    fixture.key(75, true);
    ASSERT_EQ(fixture.scene.overlays.size(), 1u);
    EXPECT_EQ(fixture.scene.overlays[0].widget, fixture.scene.palette);
    EXPECT_TRUE(fixture.field->suggestions.expired());
    fixture.scene.painted_classes.clear();
    fixture.frame();
    // The stale list must be absent from the paint, not just from the overlays.
    EXPECT_EQ(fixture.scene.painted_classes.count("PopupMenu"), 0u);

    // This key closes the palette. The field gets the focus back, but its list stays closed.
    fixture.key(27);
    EXPECT_TRUE(fixture.scene.overlays.empty());
    EXPECT_TRUE(fixture.field->focused());
    EXPECT_TRUE(fixture.field->suggestions.expired());
}
