// Copy, cut and paste keys in every retained text control, driven through the
// scene as a window delivers them.
#include "scene_fixture.hpp"

#include "catalogue/preset_controls.hpp"
#include "core/key_codes.hpp"
#include "catalogue/table.hpp"
#include "widgets/auto_complete.hpp"
#include "widgets/combo_box.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/number_field.hpp"
#include "widgets/search_field.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A scene whose clipboard writer records what it was given.
class ClipboardScene : public SceneFixture {
public:
    std::string clipboard = "KEEPME";

    ClipboardScene() {
        scene.clipboard = [this](const std::string& text) { clipboard = text; };
    }

    std::shared_ptr<TextField> focused_field() {
        frame();
        return std::dynamic_pointer_cast<TextField>(scene.focused);
    }
};

// Each control puts its text field in the scene with the focus and some text.
struct Control {
    const char* name;
    std::function<std::shared_ptr<TextField>(ClipboardScene&)> open;
};

template <class T, class... Args>
std::shared_ptr<TextField> focused(ClipboardScene& f, Args&&... args) {
    auto field = f.add<T>(std::forward<Args>(args)...);
    f.scene.focus(field);
    return f.focused_field();
}

const std::vector<Control>& controls() {
    static const std::vector<Control> all = {
        {"TextField", [](ClipboardScene& f) { return focused<TextField>(f, "text"); }},
        {"TextArea", [](ClipboardScene& f) { return focused<TextArea>(f, "one\ntwo"); }},
        {"SearchField",
         [](ClipboardScene& f) {
             auto field = focused<SearchField>(f);
             field->value("query");
             return field;
         }},
        {"NumberField", [](ClipboardScene& f) { return focused<NumberField>(f, 12.5); }},
        {"AutoComplete",
         [](ClipboardScene& f) {
             auto field = focused<AutoComplete>(f);
             field->value("Vey");
             return field;
         }},
        {"ComboBox",
         [](ClipboardScene& f) {
             auto field = focused<ComboBox>(f);
             field->value("Two");
             return field;
         }},
        {"palette query",
         [](ClipboardScene& f) {
             f.scene.palette = std::make_shared<CommandPalette>();
             f.scene.palette->command("Open File", nullptr);
             f.scene.palette->open(f.scene);
             f.scene.palette->search("fi");
             f.frame(); // the palette hands the focus to its query
             return f.focused_field();
         }},
        {"table cell editor",
         [](ClipboardScene& f) {
             auto table = f.add<Table>();
             table->row({"cell text", "2"});
             f.frame(); // the table joins the scene
             table->edit_dialog(0, 0);
             return f.focused_field();
         }},
    };
    return all;
}

// A key as the window reports it, or, with key 0, a program's own Input with
// only the command's flag set.
struct Chord {
    const char* name;
    int key;
    bool ctrl, shift;
    bool Input::*flag;
};

Input chord_input(const Chord& chord) {
    Input input;
    if (chord.key != 0)
        record_key(input, chord.key, {chord.ctrl, chord.shift, false});
    else
        input.*chord.flag = true;
    return input;
}

const Chord copy_chords[] = {
    {"Ctrl+C", 67, true, false, nullptr},
    {"Ctrl+Insert", key_insert, true, false, nullptr},
    {"copy flag only", 0, false, false, &Input::copy},
};

const Chord cut_chords[] = {
    {"Ctrl+X", 88, true, false, nullptr},
    {"Shift+Delete", key_delete, false, true, nullptr},
    {"cut flag only", 0, false, false, &Input::cut},
};

void select_all(ClipboardScene& f) {
    f.key(65, true);
}

std::vector<Chord> copy_and_cut_chords() {
    std::vector<Chord> chords(std::begin(copy_chords), std::end(copy_chords));
    chords.insert(chords.end(), std::begin(cut_chords), std::end(cut_chords));
    return chords;
}

// Runs `check` in a fresh scene for every control and every chord.
template <class Chords, class Check> void for_each_control(const Chords& chords, Check check) {
    for (const Control& control : controls()) {
        for (const Chord& chord : chords) {
            SCOPED_TRACE(std::string(control.name) + ", " + chord.name);
            ClipboardScene f;
            const auto field = control.open(f);
            ASSERT_NE(field, nullptr);
            check(f, *field, chord);
        }
    }
}

} // namespace

TEST(TextControlClipboard, NothingSelectedLeavesClipboardAndTextAlone) {
    for_each_control(copy_and_cut_chords(),
                     [](ClipboardScene& f, TextField& field, const Chord& chord) {
                         // At the start, where a plain Delete would take a character.
                         f.key(key_home, true);
                         ASSERT_EQ(field.caret, field.anchor);
                         const std::string before = field.text;
                         f.frame(chord_input(chord));
                         EXPECT_EQ(f.clipboard, "KEEPME");
                         EXPECT_EQ(field.text, before);
                     });
}

TEST(TextControlClipboard, EveryCopyKeyCopiesTheSelection) {
    for_each_control(copy_chords, [](ClipboardScene& f, TextField& field, const Chord& chord) {
        select_all(f);
        const std::string before = field.text;
        f.frame(chord_input(chord));
        EXPECT_EQ(f.clipboard, before);
        EXPECT_EQ(field.text, before);
    });
}

// One cut, never a cut and a delete of the next character besides.
TEST(TextControlClipboard, EveryCutKeyCutsTheSelectionOnce) {
    for_each_control(cut_chords, [](ClipboardScene& f, TextField& field, const Chord& chord) {
        field.select(0, 2);
        const std::string before = field.text;
        f.frame(chord_input(chord));
        EXPECT_EQ(f.clipboard, before.substr(0, 2));
        EXPECT_EQ(field.text, before.substr(2));
        field.undo();
        EXPECT_EQ(field.text, before);
    });
}

// Shift+Insert pastes as Ctrl+V does: the window hands the clipboard text over
// with the key, and it replaces the selection once.
TEST(TextControlClipboard, ShiftInsertPastesOnce) {
    const Chord shift_insert[] = {{"Shift+Insert", key_insert, false, true, nullptr}};
    for_each_control(shift_insert, [](ClipboardScene& f, TextField& field, const Chord& chord) {
        select_all(f);
        Input paste = chord_input(chord);
        paste.paste = "7";
        f.frame(paste);
        EXPECT_EQ(field.text, "7");
        EXPECT_EQ(f.clipboard, "KEEPME");
    });
}

// A password never reaches the clipboard, and a cut that cannot copy does not
// delete either.
TEST(TextControlClipboard, PasswordFieldsRefuseEveryCopyAndCutKey) {
    for (const Chord& chord : copy_and_cut_chords()) {
        SCOPED_TRACE(chord.name);
        ClipboardScene f;
        const auto field = focused<PasswordField>(f, "wombat");
        select_all(f);
        f.frame(chord_input(chord));
        EXPECT_EQ(f.clipboard, "KEEPME");
        EXPECT_EQ(field->text, "wombat");
    }
}

// Windows reports AltGr as Ctrl+Alt: AltGr with a letter types its character
// and is no shortcut.
TEST(TextControlClipboard, AltGrLettersAreNoShortcuts) {
    const int letters[] = {65, 67, 88, 89, 90}; // A, C, X, Y, Z
    for (const int letter : letters) {
        SCOPED_TRACE(letter);
        ClipboardScene f;
        const auto field = focused<TextField>(f, "text");
        field->select(0, 2);
        Input altgr;
        record_key(altgr, letter, {true, false, true});
        f.frame(altgr);
        EXPECT_EQ(f.clipboard, "KEEPME");
        EXPECT_EQ(field->text, "text");
        EXPECT_EQ(field->anchor, 0u);
        EXPECT_EQ(field->caret, 2u);
    }
}
