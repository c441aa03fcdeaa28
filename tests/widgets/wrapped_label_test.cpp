#include "widgets/wrapped_label.hpp"

#include "core/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace veyra::ui;

// Every code point is 10 wide, so a width of 50 holds five.
TEST(WrapLines, BreaksAtSpacesLineFeedsAndInsideLongWords) {
    const auto measure = [](const std::string& text) {
        return 10.0f * static_cast<float>(detail::code_points(text));
    };
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"fits", {"fits"}},
        {"ab cd ef", {"ab cd", "ef"}},      // the space that overflows ends the line
        {"abc defgh", {"abc", "defgh"}},    // at the last space inside the line
        {"abcdefghij", {"abcde", "fghij"}}, // a word wider than the line
        {"这是一条很长的消息", {"这是一条很", "长的消息"}}, // no spaces: between code points
        {"ab\n\ncd", {"ab", "", "cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(detail::wrap_lines(c.text, 50, measure), c.lines);
    }
    // A line narrower than one code point still takes one, so wrapping ends.
    EXPECT_EQ(detail::wrap_lines("abc", 1, measure), (std::vector<std::string>{"a", "b", "c"}));
}
