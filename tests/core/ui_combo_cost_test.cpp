// An open combo list costs what it shows: with ten times the items, a frame
// asks for no more memory and draws no more rows.
#include "tests/shared/counting_new.hpp"
#include "ui_fixture.hpp"

#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

struct Cost {
    std::size_t allocations;
    std::size_t texts;
};

// A combo of `count` items, its list open on the middle item, and one frame
// of the given input after a few to settle in.
Cost open_list_frame(int count, const Input& input) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back("A longer item name " + std::to_string(i));
    int choice = count / 2;
    Canvas canvas;
    const Theme theme;
    RecordingText text;
    Ui ui;
    const auto frame = [&](const Input& in) {
        text.calls.clear();
        canvas.begin(640, 480, theme);
        canvas.renderer = &text;
        ui.begin(canvas, in);
        ui.combo("a combo with a long ID", {20, 20, 240, 36}, items, choice);
        ui.end();
    };
    frame(pressed_at({30, 30}));
    frame(released_at({30, 30}));
    for (int i = 0; i < 3; ++i)
        frame(input);
    counting = true;
    counted_blocks = 0;
    frame(input);
    counting = false;
    return {counted_blocks, text.calls.size()};
}

TEST(UiComboCost, AnOpenListCostsTheSameAtTenTimesTheItems) {
    Input idle;
    idle.pointer = {60, 120};
    Input down = idle;
    down.arrow_down = true;
    for (const Input& input : {idle, down}) {
        SCOPED_TRACE(input.arrow_down ? "Down" : "idle");
        const Cost small = open_list_frame(100, input);
        const Cost large = open_list_frame(1000, input);
        EXPECT_EQ(small.allocations, large.allocations);
        EXPECT_EQ(small.texts, large.texts);
        EXPECT_LE(small.texts, 1u + 8 + 2) << "the label, eight rows and two cut by the rim";
    }
}

} // namespace
