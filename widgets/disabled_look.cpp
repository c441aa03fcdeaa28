/*
 * Fades the drawing of a disabled subtree after it is recorded. It multiplies the alpha of the
 * colour, highlight and shadow of each coloured command from index `first` to the canvas's end.
 * Commands of other kinds pass unchanged.
 */
#include "widgets/disabled_look.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

namespace {

// Only these kinds carry colours to fade; every other kind is skipped.
bool coloured(const Command& command) {
    switch (static_cast<CommandKind>(static_cast<int>(command.kind))) {
    case CommandKind::glass:
    case CommandKind::rect:
    case CommandKind::glyph:
    case CommandKind::ring:
    case CommandKind::line:
    case CommandKind::color_plane:
        return true;
    default:
        return false;
    }
}

} // namespace

void dim_disabled(Canvas& canvas, std::size_t first) {
    for (std::size_t i = first; i < canvas.commands.size(); ++i) {
        Command& command = canvas.commands[i];
        if (!coloured(command))
            continue;
        // Glass also lights and shades its rim; the rim fades with the face.
        command.color[3] *= disabled_opacity;
        command.highlight[3] *= disabled_opacity;
        command.shadow[3] *= disabled_opacity;
    }
}

} // namespace veyra::ui
