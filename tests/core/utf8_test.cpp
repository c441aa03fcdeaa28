// UTF-8 stepping over byte offsets and the validity rule shared by the text fields.
#include "core/utf8.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace veyra::ui;

namespace {

// "a", "é" (2 bytes), "中" (3 bytes), "😀" (4 bytes): starts at 0, 1, 3, 6; size 10.
const std::string mixed = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";

// One case shared by the three stepping suites: a text, a byte offset into it and the offset the
// function under test must return. The offset may lie inside a code point or past the end.
struct Step {
    std::string text;
    std::uint64_t pos;
    std::uint64_t expected;
};

// Three fixtures with the same parameter type give three separately named suites, one for each
// function.
class Prev : public ::testing::TestWithParam<Step> {};
class Next : public ::testing::TestWithParam<Step> {};
class Boundary : public ::testing::TestWithParam<Step> {};

// prev returns the start of the code point before the offset. On mixed, 6 lands on 3, the start of
// the 3-byte code point. 8 lies inside the 4-byte one and lands on its own start, 6.
TEST_P(Prev, LandsOnThePreviousCodePointStart) {
    EXPECT_EQ(detail::prev(GetParam().text, GetParam().pos), GetParam().expected);
}

// The empty text expects 0 from both 0 and 5. The offset 99 on mixed is measured from the size 10,
// so it gives 6.
INSTANTIATE_TEST_SUITE_P(Utf8, Prev,
                         ::testing::Values(Step{"", 0, 0}, Step{"", 5, 0}, Step{"ab", 1, 0},
                                           Step{"ab", 2, 1}, Step{mixed, 10, 6}, Step{mixed, 6, 3},
                                           Step{mixed, 3, 1}, Step{mixed, 1, 0},
                                           // from inside a code point: its own start
                                           Step{mixed, 8, 6}, Step{mixed, 2, 1},
                                           // past the end: measured from the end
                                           Step{mixed, 99, 6},
                                           // stray continuation bytes run back to 0
                                           Step{"\x80\x80x", 2, 0}));

// next returns the start of the following code point, or the size at the end. On mixed, 6 steps to
// 10, 10 stays at 10, and 4, inside the 3-byte code point, jumps to 6.
TEST_P(Next, LandsOnTheFollowingCodePointStart) {
    EXPECT_EQ(detail::next(GetParam().text, GetParam().pos), GetParam().expected);
}

// "ab" from 7 gives 2: an offset past the end is clamped to the size and never grows beyond it.
INSTANTIATE_TEST_SUITE_P(Utf8, Next,
                         ::testing::Values(Step{"", 0, 0}, Step{"ab", 0, 1}, Step{"ab", 1, 2},
                                           Step{"ab", 7, 2}, Step{mixed, 0, 1}, Step{mixed, 1, 3},
                                           Step{mixed, 3, 6}, Step{mixed, 6, 10},
                                           Step{mixed, 10, 10}, Step{mixed, 4, 6},
                                           // a truncated sequence at the end runs to the size
                                           Step{"a\xE4\xB8", 1, 3}));

// boundary only rounds down. On mixed, 4 and 5 both lie inside the code point starting at 3 and
// give 3, while 40 clamps to the size, 10.
TEST_P(Boundary, ClampsDownToACodePointStart) {
    EXPECT_EQ(detail::boundary(GetParam().text, GetParam().pos), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Utf8, Boundary,
                         ::testing::Values(Step{"", 3, 0}, Step{mixed, 0, 0}, Step{mixed, 2, 1},
                                           Step{mixed, 4, 3}, Step{mixed, 5, 3}, Step{mixed, 9, 6},
                                           Step{mixed, 10, 10}, Step{mixed, 40, 10},
                                           Step{"\x80\x80", 1, 0}));

// A named byte sequence and whether valid_utf8 must accept it. The lambda at the end of the
// instantiation turns the name into the test's suffix.
struct Validity {
    const char* name;
    std::string bytes;
    bool valid;
};

class Valid : public ::testing::TestWithParam<Validity> {};

// The accepted cases include a NUL byte and the edges on both sides of the surrogate range. The
// rejected cases cover overlong forms, surrogates, values beyond the maximum, bad lead bytes, and
// sequences cut short by the end or by an ASCII byte.
TEST_P(Valid, FollowsTheWellFormedRule) {
    EXPECT_EQ(detail::valid_utf8(GetParam().bytes), GetParam().valid);
}

// gtest fails registration when a parameter name is duplicated or holds characters other than
// letters, digits and underscores. Each name here must keep to that rule.
INSTANTIATE_TEST_SUITE_P(
    Utf8, Valid,
    ::testing::Values(Validity{"empty", "", true}, Validity{"ascii", "hello", true},
                      Validity{"mixed", mixed, true}, Validity{"nul", std::string(1, '\0'), true},
                      Validity{"last_two_byte", "\xDF\xBF", true},
                      Validity{"below_surrogates", "\xED\x9F\xBF", true},
                      Validity{"above_surrogates", "\xEE\x80\x80", true},
                      Validity{"max_code_point", "\xF4\x8F\xBF\xBF", true},
                      Validity{"overlong_two", "\xC0\xAF", false},
                      Validity{"overlong_c1", "\xC1\xBF", false},
                      Validity{"overlong_three", "\xE0\x80\xAF", false},
                      Validity{"overlong_four", "\xF0\x8F\xBF\xBF", false},
                      Validity{"surrogate", "\xED\xA0\x80", false},
                      Validity{"beyond_max", "\xF4\x90\x80\x80", false},
                      Validity{"lead_f5", "\xF5\x80\x80\x80", false},
                      Validity{"lead_ff", "\xFF", false},
                      Validity{"lone_continuation", "a\x80", false},
                      Validity{"truncated_at_end", "a\xE4\xB8", false},
                      Validity{"ascii_as_continuation",
                               "\xC3"
                               "A",
                               false},
                      Validity{"truncated_before_more",
                               "\xF0\x9F\x98"
                               "abc",
                               false}),
    [](const ::testing::TestParamInfo<Validity>& info) { return std::string(info.param.name); });

} // namespace
