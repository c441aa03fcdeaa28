// The one rule for list and value keys: results stay inside the list, and a
// page of a stepped value is whole steps.
#include "core/key_codes.hpp"
#include "core/list_keys.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

using namespace veyra::ui;

// Each case gives a key, the current index, the item count, the columns per row and the page size
// in rows, and the cell the move should land on. The cases trace the clamping: from 10 in a list
// of 3, Up lands on 1 and Down on 2, as if starting from the last item; page up from 2 by 7 stops
// at 0; page down from 18 by 7 stops at 19 of 20; in a 3-column grid, page down by 2 rows from 1
// gives 1 + 2 * 3 = 7.
TEST(ListKeys, EveryMoveLandsInsideTheList) {
    struct Case {
        const char* name;
        int key;
        int current;
        int count;
        int columns;
        int page;
        // No value means the key is not taken or there is nothing to move to: the empty list and
        // Enter.
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"up from past the end", key_up, 10, 3, 1, 5, 1},
        {"down from past the end", key_down, 10, 3, 1, 5, 2},
        {"page up from past the end", key_page_up, 10, 3, 1, 1, 1},
        {"page up near the top", key_page_up, 2, 20, 1, 7, 0},
        {"page down near the end", key_page_down, 18, 20, 1, 7, 19},
        {"down from none", key_down, -1, 5, 1, 5, 0},
        {"end from none", key_end, -1, 5, 1, 5, 4},
        {"grid up from the first row", key_up, 2, 6, 3, 1, 0},
        {"grid page down", key_page_down, 1, 30, 3, 2, 7},
        {"grid left", key_left, 4, 6, 3, 1, 3},
        {"empty list", key_down, 0, 0, 1, 5, std::nullopt},
        {"other key", key_enter, 0, 5, 1, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid_key_cell(c.key, c.current, c.count, c.columns, c.page), c.expected);
    }
    // The column and strip forms take four arguments with no column count; a column accepts no
    // Left, a strip accepts no Down, and a strip's page down by 1 goes from 1 to 2.
    EXPECT_EQ(list_key_row(key_up, 10, 3, 5), 1);
    EXPECT_EQ(list_key_row(key_left, 1, 3, 5), std::nullopt) << "a column takes no Left";
    EXPECT_EQ(strip_key_item(key_down, 1, 3, 1), std::nullopt) << "a strip takes no Down";
    EXPECT_EQ(strip_key_item(key_page_down, 1, 3, 1), 2);
}

// A page is a tenth of the range rounded to whole steps, clamped to the range. For 0 to 59 in
// steps of 1 the tenth is 5.9, rounded to 6, so 30 goes to 36 or 24. A range of 5 gives a tenth of
// 0.5, yet the page still moves one step. For the widest range, max minus min overflows a double,
// and the expected page of huge / 10 * 2 is the tenth taken without that overflow.
TEST(ValueKeys, APageIsWholeStepsOfAboutATenth) {
    struct Case {
        const char* name;
        int key;
        double value, min, max, step;
        double expected;
    };
    const double huge = std::numeric_limits<double>::max();
    const Case cases[] = {
        {"minutes", key_page_up, 30, 0, 59, 1, 36},
        {"minutes down", key_page_down, 30, 0, 59, 1, 24},
        {"a tenth already whole", key_page_up, 50, 0, 100, 1, 60},
        {"fine steps", key_page_up, 0.5, 0, 1, 0.01, 0.6},
        {"a range below ten steps", key_page_up, 1, 0, 5, 1, 2},
        {"stops at the end", key_page_up, 58, 0, 59, 1, 59},
        {"a range as wide as the doubles", key_page_up, 0, -huge, huge, 1, huge / 10 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = value_key_target(c.key, c.value, c.min, c.max, c.step);
        // Every case here is a page key on a valid range, so a target must come back before it is
        // read.
        ASSERT_TRUE(target);
        EXPECT_DOUBLE_EQ(*target, c.expected);
    }
}
