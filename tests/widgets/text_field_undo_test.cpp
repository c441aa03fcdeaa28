// Undo steps as the user makes them: a run of typing is one step, and
// undoing an erase leaves nothing selected.
#include "scene_fixture.hpp"

#include "core/key_codes.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/search_field.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Mixes ASCII with three-byte code points, so the caret checked after undo at original.size() is a
// byte offset that lies past multi-byte characters.
const std::string original = "ORIGINAL TEXT 原文 keep me";

// Each test builds a fresh fixture: a text field that has focus, plus a Probe lower down that
// other code can move focus to.
class UndoFixture : public SceneFixture {
public:
    std::shared_ptr<TextField> field = add<TextField>();
    std::shared_ptr<Probe> other = add<Probe>(Rect{0, 300, 100, 40});

    UndoFixture() {
        field->bounds = {20, 20, 400, 36};
        // (30, 38) lies inside the field's bounds of x 20 to 420 and y 20 to 56, so the field has
        // focus before any step of a test.
        click({30, 38});
    }

    void type(const std::string& typed) {
        Input input;
        input.text = typed;
        frame(input);
    }

    void paste(const std::string& pasted) {
        Input input;
        // A paste arrives as Ctrl+V together with the clipboard text, both in one frame.
        record_key(input, key_v, {true, false, false});
        input.paste = pasted;
        frame(input);
    }

    // Typed `count` letters, `per_frame` of them in each frame.
    void type_letters(int count, int per_frame) {
        std::string chunk;
        for (int i = 0; i < count; ++i) {
            chunk += static_cast<char>('a' + i % 26);
            // A chunk goes out when it is full or when the last letter is added. With count 105
            // and per_frame 7 that is 15 frames of 7 letters. With per_frame 105 it is a single
            // frame.
            if (static_cast<int>(chunk.size()) == per_frame || i + 1 == count) {
                type(chunk);
                chunk.clear();
            }
        }
    }

    void undo() { key(key_z, true); }
};

} // namespace

TEST(TextFieldUndoRuns, SelectAllAndTypingIsTakenBackInOneStepAtAnyFrameRate) {
    // These rates give 105 frames, 15 frames and 1 frame of typing, and each must still undo as
    // one step.
    for (const int per_frame : {1, 7, 105}) {
        UndoFixture f;
        f.paste(original);
        // Ctrl+A selects the pasted text, so the first letter typed replaces it.
        f.key(key_a, true);
        f.type_letters(105, per_frame);
        // Exactly 105 bytes shows that the selection was replaced, not added to.
        ASSERT_EQ(f.field->text.size(), 105u);
        f.undo();
        EXPECT_EQ(f.field->text, original) << per_frame << " letters a frame";
        // Selected as it was, so that typing replaces it again.
        EXPECT_EQ(f.field->anchor, 0u);
        EXPECT_EQ(f.field->caret, original.size());
        f.undo();
        EXPECT_EQ(f.field->text, "") << "the paste was a step of its own";
    }
}

// Each case runs between two runs of typing. A single undo must then take away only "def", which
// holds only if the case ended the first run.
TEST(TextFieldUndoRuns, WhatEndsARun) {
    struct Case {
        const char* name;
        std::function<void(UndoFixture&)> between;
    };
    const Case cases[] = {
        {"caret moved away and back",
         [](UndoFixture& f) {
             // Left and then right puts the caret back where it was, yet the run must still end.
             f.key(key_left);
             f.key(key_right);
         }},
        {"click at the caret", [](UndoFixture& f) { f.click({400, 38}); }},
        {"paste", [](UndoFixture& f) { f.paste("P"); }},
        {"backspace", [](UndoFixture& f) { f.key(key_backspace); }},
        {"focus away and back",
         [](UndoFixture& f) {
             f.scene.focus(f.other);
             f.scene.focus(f.field);
         }},
        {"move from code", [](UndoFixture& f) { f.field->move(f.field->caret, false); }},
    };
    for (const Case& c : cases) {
        UndoFixture f;
        f.type("ab");
        f.type("c");
        c.between(f);
        // Taken after the step in between, because a paste or a backspace changes the text.
        const std::string before_second_run = f.field->text;
        f.type("de");
        f.type("f");
        f.undo();
        EXPECT_EQ(f.field->text, before_second_run) << c.name;
    }
}

// Erases with one key and undoes it. The restored text must come back with the caret after it and
// the anchor on the caret.
TEST(TextFieldUndoRuns, UndoingAnEraseLeavesTheCaretAfterWhatItRestores) {
    struct Case {
        const char* name;
        std::string text;
        std::uint64_t anchor, caret;
        int key;
        bool ctrl;
        std::uint64_t caret_after_undo;
    };
    // Worked cases: Delete at 1 in "abc" removes "b", so undo leaves the caret at 2. Ctrl+Delete
    // at 0 in "foo bar" restores up to 4. Delete at 1 in "a中b" restores the three bytes of 中, so
    // the caret ends at 4. Backspace over anchor 3 and caret 1 restores "bc", ending at 3.
    const Case cases[] = {
        {"backspace", "abc", 3, 3, key_backspace, false, 3},
        {"delete", "abc", 1, 1, key_delete, false, 2},
        {"word backspace", "foo bar", 7, 7, key_backspace, true, 7},
        {"word delete", "foo bar", 0, 0, key_delete, true, 4},
        {"backspace over a selection", "abcd", 3, 1, key_backspace, false, 3},
        {"delete of a code point", "a中b", 1, 1, key_delete, false, 4},
    };
    for (const Case& c : cases) {
        UndoFixture f;
        // The text and the selection are set from code, with no typing, so the key is the only
        // step there is to undo.
        f.field->value(c.text);
        f.field->select(c.anchor, c.caret);
        f.key(c.key, c.ctrl);
        f.undo();
        EXPECT_EQ(f.field->text, c.text) << c.name;
        EXPECT_EQ(f.field->caret, c.caret_after_undo) << c.name;
        EXPECT_EQ(f.field->anchor, c.caret_after_undo) << c.name << ": nothing selected";
    }
}

// If undo left "c" selected, the "d" would replace it. The expected "abcd" needs a plain insertion
// at the caret.
TEST(TextFieldUndoRuns, AfterUndoingABackspaceTheNextKeyInserts) {
    UndoFixture f;
    f.type("abc");
    f.key(key_backspace);
    f.undo();
    f.type("d");
    EXPECT_EQ(f.field->text, "abcd");
}

TEST(TextFieldUndoRuns, ThePaletteQueryKeepsTheSameSteps) {
    SceneFixture f;
    auto palette = std::make_shared<CommandPalette>();
    palette->command("Open", [] {});
    f.scene.palette = palette;
    f.frame();
    // Ctrl+K has to move focus into the palette's query field, and the assertion below checks this
    // before any typing.
    f.key(key_k, true);
    f.frame();
    ASSERT_EQ(f.scene.focused, palette->query);
    Input typed;
    typed.text = "abc";
    f.frame(typed);
    f.key(key_backspace);
    // Undoes the backspace. The "d" typed next must be inserted, just as in a plain text field.
    f.key(key_z, true);
    typed.text = "d";
    f.frame(typed);
    EXPECT_EQ(palette->query->text, "abcd");
}
