/*
 * Checks the command palette: how it filters commands into its list, how it runs a listed row, and
 * how the scene opens and closes it with Ctrl+K. PaletteFixture installs a three-command palette
 * on a scene so key and pointer input go through the whole frame path. Other tests build local
 * palettes with no scene and call search, command, filter and execute directly. Several tests
 * compare a palette changed step by step with a fresh palette given the same final commands and
 * query, so the filtered rows, their selection and the command each row runs must not depend on
 * the order of changes.
 */
#include "scene_fixture.hpp"

#include "widgets/command_palette.hpp"
#include "widgets/list_box.hpp"
#include "widgets/search_field.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Scene with a palette holding "Open File", "Save" and "Close", in that order; each action appends
// its own name to ran.
class PaletteFixture : public SceneFixture {
public:
    std::shared_ptr<CommandPalette> palette = std::make_shared<CommandPalette>();
    // Names of the commands run, in order, so tests can check which row Enter or a click ran.
    std::vector<std::string> ran;

    PaletteFixture() {
        for (const char* name : {"Open File", "Save", "Close"})
            palette->command(name, [this, name] { ran.push_back(name); });
        // Without this assignment Ctrl+K reaches the focused widget as a plain key, as
        // WithoutAPaletteCtrlKIsAKey checks.
        scene.palette = palette;
        frame();
    }

    // Key 75 with the second argument true stands for Ctrl+K, which opens the palette as an
    // overlay.
    void ctrl_k() { key(75, true); }
};

} // namespace

TEST(CommandPaletteConstruction, DefaultsAndChildren) {
    CommandPalette palette;
    EXPECT_EQ(static_cast<int>(palette.kind()), 68);
    EXPECT_STREQ(palette.class_name(), "CommandPalette");
    EXPECT_EQ(palette.text, "命令面板 · Ctrl+K");
    EXPECT_TRUE(palette.modal && palette.focusable);
    EXPECT_FLOAT_EQ(palette.bounds.w, 520);
    EXPECT_FLOAT_EQ(palette.bounds.h, 380);
    // ASSERT rather than EXPECT, so the indexing below never reads past the children.
    ASSERT_EQ(palette.children.size(), 2u);
    EXPECT_EQ(palette.children[0], palette.query);
    EXPECT_EQ(palette.children[1], palette.list);
    EXPECT_EQ(static_cast<int>(palette.query->kind()), 9);
    EXPECT_EQ(palette.query->placeholder, "搜索…");
    EXPECT_TRUE(palette.list->items.empty());
    EXPECT_FALSE(palette.list->glass);
}

TEST(CommandPaletteFilter, MatchesSubstringsIgnoringAsciiCase) {
    PaletteFixture f;
    // With an empty query every command is listed, in the order it was added.
    EXPECT_EQ(f.palette->list->items, (std::vector<std::string>{"Open File", "Save", "Close"}));
    f.palette->search("fi");
    EXPECT_EQ(f.palette->list->items, std::vector<std::string>{"Open File"});
    EXPECT_EQ(f.palette->visible(), std::vector<int>{0});
    EXPECT_EQ(f.palette->list->selected(), 0);
    // Matching ignores ASCII case: "SE" finds "Close" but not "Save", whose letters 's' and 'e'
    // are not next to each other; visible() then reports Close's index 2 in commands.
    f.palette->search("SE");
    EXPECT_EQ(f.palette->list->items, std::vector<std::string>{"Close"});
    EXPECT_EQ(f.palette->visible(), std::vector<int>{2});
    // No match leaves an empty list with no row selected (-1).
    f.palette->search("zz");
    EXPECT_TRUE(f.palette->list->items.empty());
    EXPECT_EQ(f.palette->list->selected(), -1);
}

// Commands added one by one list what one filter over all of them lists,
// however the query or the command list changed in between.
TEST(CommandPaletteFilter, CommandsAddedLaterAreListedAsAFreshFilterWould) {
    struct Case {
        const char* name;
        std::function<void(CommandPalette&)> between;
    };
    // Each case changes the palette a different way between the two batches of commands, including
    // changes that skip search() or command().
    const Case cases[] = {
        {"same query", [](CommandPalette&) {}},
        {"query searched", [](CommandPalette& p) { p.search("FI"); }},
        {"query text set directly", [](CommandPalette& p) { p.query->text = "s"; }},
        {"command pushed directly", [](CommandPalette& p) { p.commands.push_back({"Fix", {}}); }},
        {"row selected", [](CommandPalette& p) { p.list->select(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandPalette built;
        built.search("fi");
        for (const char* name : {"Open File", "Save", "Find"})
            built.command(name, nullptr);
        c.between(built);
        for (const char* name : {"Files", "Close", "Refine"})
            built.command(name, nullptr);
        // For "same query" the final commands are Open File, Save, Find, Files, Close, Refine, so
        // a fresh "fi" filter lists indices 0, 2, 3, 5.
        CommandPalette fresh;
        fresh.commands = built.commands;
        fresh.query->text = built.query->text;
        fresh.filter();
        EXPECT_EQ(built.visible(), fresh.visible());
        EXPECT_EQ(built.list->items, fresh.list->items);
        EXPECT_EQ(built.list->selected(), fresh.list->selected());
    }
}

TEST(CommandPaletteFilter, RefusesInvalidQueries) {
    CommandPalette palette;
    try {
        // A query that is not valid UTF-8 is refused with invalid_argument instead of being
        // filtered.
        palette.search("\xFF");
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid field value");
    }
}

// Whatever changed the commands, each listed row runs the command it names,
// and the rows are those of a palette built with the commands as they end.
TEST(CommandPaletteFilter, EveryRowRunsTheCommandItNamesAfterAnyChange) {
    // Shared so every copied action still appends to the same vector the test reads.
    const auto ran = std::make_shared<std::vector<std::string>>();
    const auto command = [ran](std::string name) {
        return CommandPalette::Command{name, [ran, name] { ran->push_back(name); }};
    };
    struct Case {
        const char* name;
        std::function<void(CommandPalette&)> change;
    };
    const Case cases[] = {
        {"one replaced, then one added",
         [&](CommandPalette& p) {
             // Worked case with query "1": "cmd 1" at index 1 becomes "Quit", so that row drops
             // out, and "cmd 30" is added without matching.
             p.commands.replace(1, command("Quit"));
             p.command("cmd 30", [ran] { ran->push_back("cmd 30"); });
         }},
        {"one inserted at the top",
         [&](CommandPalette& p) { p.commands.insert(p.commands.begin(), command("cmd top")); }},
        {"one erased", [&](CommandPalette& p) { p.commands.erase(p.commands.begin() + 1); }},
        {"cleared and refilled",
         [&](CommandPalette& p) {
             p.commands.clear();
             p.commands.push_back(command("cmd new"));
             p.commands.push_back(command("Quit"));
         }},
        {"assigned", [&](CommandPalette& p) { p.commands = {command("Quit"), command("cmd 1")}; }},
    };
    // The empty query lists every command; "1" keeps a subset, so rows and command indices differ.
    for (const char* query : {"", "1"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", query '" + query + "'");
            CommandPalette palette;
            palette.search(query);
            // Pushed straight into commands, so the list has to follow without command() being
            // called.
            for (int i = 0; i < 30; ++i)
                palette.commands.push_back(command("cmd " + std::to_string(i)));
            c.change(palette);

            CommandPalette fresh;
            fresh.search(query);
            // The fresh palette gets the final commands through command(), the usual path.
            for (const auto& kept : palette.commands)
                fresh.command(kept.name, kept.action);
            // ASSERT so the row loop only indexes rows both palettes agree on.
            ASSERT_EQ(palette.list->items, fresh.list->items);
            EXPECT_EQ(palette.list->selected(), fresh.list->selected());
            for (std::size_t row = 0; row < palette.list->items.size(); ++row) {
                ran->clear();
                palette.execute(static_cast<int>(row));
                // Each row must run exactly one action, the one whose name it shows.
                EXPECT_EQ(*ran, std::vector<std::string>{palette.list->items[row]});
            }
        }
    }
}

TEST(CommandPaletteExecute, RunsTheListedCommandAfterClosing) {
    PaletteFixture f;
    f.ctrl_k();
    // Starts at 99 so an action that never ran cannot pass as 0.
    std::size_t overlays_seen = 99;
    // Replaces Close's action with one that records how many overlays are open when it runs.
    f.palette->commands.replace(
        2, {f.palette->commands[2].name, [&] { overlays_seen = f.scene.overlays.size(); }});
    f.palette->search("clo");
    // The overlay count must already be 0 when the action runs, so execute closes the palette
    // before running the command.
    f.palette->execute(0);
    EXPECT_EQ(overlays_seen, 0u);
    EXPECT_EQ(f.palette->scene, nullptr);
}

TEST(CommandPaletteExecute, OutOfRangeAndEmptySelectionsDoNothing) {
    CommandPalette palette;
    int runs = 0;
    palette.command("Alpha", [&] { ++runs; });
    palette.command("Beta", nullptr);
    // Row 2 is out of range for two commands; Beta at row 1 has no action; -1 means no row: none
    // of these runs anything or throws.
    palette.execute(2);
    palette.execute(1); // no action: nothing to run, no failure
    palette.list->select(-1);
    palette.execute(-1);
    EXPECT_EQ(runs, 0);
    palette.execute(0);
    EXPECT_EQ(runs, 1);
}

TEST(CommandPaletteKeys, EnterUpAndDownSteerTheList) {
    PaletteFixture f;
    f.ctrl_k();
    f.frame(); // the palette hands its focus to the query
    ASSERT_EQ(f.scene.focused, f.palette->query);
    // Key 40 moves the selection down one row, 38 moves it up.
    f.key(40);
    EXPECT_EQ(f.palette->list->selected(), 1);
    f.key(38);
    f.key(38); // Up on the first row stays on it
    EXPECT_EQ(f.palette->list->selected(), 0);
    f.key(40);
    // Down from row 0 reaches "Save", and Enter (13) runs it and closes the palette.
    f.key(13);
    EXPECT_EQ(f.ran, std::vector<std::string>{"Save"});
    EXPECT_TRUE(f.scene.overlays.empty());
}

// Paging keeps a row selected, so Enter runs one in view.
TEST(CommandPaletteKeys, PagingNearAnEndSelectsTheEndRow) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* runs;
    };
    // Key 33 pages up and 34 pages down; with three rows a page step clamps to the first or last
    // row instead of leaving none selected.
    const Case cases[] = {
        {"row 2, PageUp", {40, 40, 33}, "Open File"},
        {"PageDown", {34}, "Close"},
        {"PageDown, PageUp", {34, 33}, "Open File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaletteFixture f;
        f.ctrl_k();
        f.frame();
        for (const int key : c.keys)
            f.key(key);
        f.key(13);
        EXPECT_EQ(f.ran, std::vector<std::string>{c.runs});
    }
}

TEST(CommandPaletteKeys, TypingFiltersAndEnterRunsTheFirstMatch) {
    PaletteFixture f;
    f.ctrl_k();
    f.frame();
    Input typed;
    // Text typed while the query has focus goes into the query and refilters the list in the same
    // frame.
    typed.text = "fi";
    f.frame(typed);
    EXPECT_EQ(f.palette->list->items, std::vector<std::string>{"Open File"});
    f.key(13);
    EXPECT_EQ(f.ran, std::vector<std::string>{"Open File"});
}

// The program turns text entry on after each frame from wants_text_input;
// the first character after Ctrl+K comes in the next frame, and opening has
// put the focus on the query. A palette focused itself asks for text too.
TEST(CommandPaletteKeys, TextEntryIsOnFromTheFrameThatOpensIt) {
    PaletteFixture f;
    f.ctrl_k();
    ASSERT_EQ(f.scene.focused, f.palette->query);
    EXPECT_TRUE(f.scene.wants_text_input());
    Input typed;
    typed.text = "t";
    f.frame(typed);
    EXPECT_EQ(f.palette->query->text, "t");
    f.scene.focus(f.palette);
    EXPECT_TRUE(f.scene.wants_text_input());
    // A read-only query turns text entry off even while the palette or query has focus.
    f.palette->query->read_only = true;
    EXPECT_FALSE(f.scene.wants_text_input()) << "a query that takes no text asks for none";
}

TEST(CommandPaletteKeys, ADoubleClickOnARowRunsIt) {
    PaletteFixture f;
    f.ctrl_k();
    f.frame();
    const Rect list = f.palette->list->absolute_rect;
    // Both clicks land on this point with f.now unchanged, which the test expects to act as a
    // double click on the second row, "Save".
    const Vec2 second_row{list.x + 20, list.y + 5 + 34 + 10};
    f.click(second_row);
    f.click(second_row);
    EXPECT_EQ(f.ran, std::vector<std::string>{"Save"});
}

TEST(ScenePalette, CtrlKOpensThePaletteInsteadOfAKeyEvent) {
    PaletteFixture f;
    auto field = f.add();
    f.frame();
    f.scene.focus(field);
    f.ctrl_k();
    // The scene takes Ctrl+K itself, so the focused field receives no key event.
    EXPECT_EQ(field->count(EventType::key), 0);
    ASSERT_EQ(f.scene.overlays.size(), 1u);
    EXPECT_EQ(f.scene.overlays[0].widget, f.palette);
    EXPECT_TRUE(f.scene.overlays[0].modal);
    EXPECT_FLOAT_EQ(f.palette->bounds.x, 140);

    f.palette->search("sa");
    // Escape (27) closes the overlay and gives focus back to the widget that had it before
    // opening.
    f.key(27); // the query and the palette leave Escape to the scene
    EXPECT_TRUE(f.scene.overlays.empty());
    EXPECT_EQ(f.scene.focused, field);
    f.ctrl_k(); // opened again, the query is kept
    EXPECT_EQ(f.palette->query->text, "sa");
    EXPECT_EQ(f.palette->list->items, std::vector<std::string>{"Save"});
}

TEST(ScenePalette, WithoutAPaletteCtrlKIsAKey) {
    SceneFixture f;
    auto field = f.add();
    f.frame();
    f.scene.focus(field);
    // Same Ctrl+K input as ctrl_k(), but with no palette installed it is delivered to the focused
    // field.
    f.key(75, true);
    ASSERT_EQ(field->count(EventType::key), 1);
    EXPECT_EQ(field->last(EventType::key)->key, 75);
    EXPECT_TRUE(field->last(EventType::key)->input.ctrl);
    EXPECT_TRUE(f.scene.overlays.empty());
}

// AltGr arrives as Ctrl+Alt: AltGr+K types its character instead.
TEST(ScenePalette, AltGrKIsAKey) {
    PaletteFixture f;
    auto field = f.add();
    f.frame();
    f.scene.focus(field);
    Input altgr;
    // Ctrl with Alt is treated as AltGr, so this combination stays an ordinary key even with a
    // palette installed.
    altgr.key = 75;
    altgr.ctrl = true;
    altgr.alt = true;
    f.frame(altgr);
    EXPECT_TRUE(f.scene.overlays.empty());
    EXPECT_EQ(field->count(EventType::key), 1);
}

TEST(ScenePalette, CtrlKWithTabOpensThenTraverses) {
    PaletteFixture f;
    Input input;
    // Ctrl+K and Tab arrive in one Input, so one frame both opens the palette and moves focus.
    record_key(input, 75, {true, false, false});
    input.tab = true;
    f.frame(input);
    ASSERT_EQ(f.scene.overlays.size(), 1u);
    // Opening focused the query, then Tab moved on to the list, as it does
    // when the two keys come in separate frames.
    EXPECT_EQ(f.scene.focused, f.palette->list);
}
