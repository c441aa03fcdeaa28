// The estimated text width without a renderer: code points are counted in
// blocks, so texts around and across block sizes must count like byte by byte.
#include "core/utf8.hpp"
#include "ui_fixture.hpp"

#include <cstddef>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

std::size_t counted_byte_by_byte(const std::string& text) {
    std::size_t starts = 0;
    for (const char byte : text)
        starts += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return starts;
}

// Repeats `unit` until the text is `size` bytes, cutting the last copy short,
// so multi-byte sequences straddle every block edge.
std::string filled(const std::string& unit, std::size_t size) {
    std::string text;
    while (text.size() < size)
        text += unit;
    text.resize(size);
    return text;
}

} // namespace

TEST(CodePoints, MatchesAByteByByteCount) {
    const std::string units[] = {"a", "\xC3\xA9", "ab\xE4\xB8\xAD", "\xF0\x9F\x98\x80x",
                                 "\x80\xBF\xC0\xFF"};
    const std::size_t sizes[] = {0, 1, 7, 127, 128, 129, 255, 256, 257, 1000, 65536};
    for (const std::string& unit : units)
        for (const std::size_t size : sizes) {
            const std::string text = filled(unit, size);
            EXPECT_EQ(detail::code_points(text), counted_byte_by_byte(text))
                << size << " bytes of " << unit;
        }
}

class LongTextField : public UiTest {};

// The caret of a long multi-byte field sits after the code points before it,
// wherever the caret falls relative to the counting blocks.
TEST_F(LongTextField, CaretAndScrollFollowTheCodePointsBeforeTheCaret) {
    std::string text = filled("ab\xE4\xB8\xAD", 3000);
    const Rect area{10, 10, 300, 40};
    const auto field = [&](const Input& input) {
        frame(input, [&] { ui.text_field("long", area, text, ""); });
    };
    field(pressed_at({20, 20}));
    field(released_at({20, 20}));
    for (const std::uint64_t caret : {0u, 5u, 127u, 130u, 1500u, 2999u}) {
        ui.states["long"].caret = caret;
        field(Input{});
        const std::uint64_t start = detail::boundary(text, caret);
        const float before = static_cast<float>(counted_byte_by_byte(text.substr(0, start)));
        const float caret_x = theme.font_size * before * 0.6f;
        const Ui::State& state = ui.states["long"];
        const auto lines = commands_of(CommandKind::line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FLOAT_EQ(lines[0].rect[0], area.x + 9 + caret_x - state.scroll) << caret;
        EXPECT_LE(lines[0].rect[0], area.x + area.w - 13) << caret; // kept in view
    }
}
