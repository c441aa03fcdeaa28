/*
 * Turns the command-line entries into a mode and an output folder. An unknown or missing second
 * entry means interactive mode. The third entry names the folder, falling back to gallery-renders
 * when it is absent or empty.
 */
#include "gallery/options.hpp"

#include "core/path.hpp"

namespace gallery {

namespace {

constexpr const char* default_output = "gallery-renders";

Mode mode_of(const std::string& first) {
    if (first == "--smoke")
        return Mode::smoke;
    if (first == "--render-all")
        return Mode::render_all;
    return Mode::interactive;
}

} // namespace

Options parse_options(const std::vector<std::string>& arguments) {
    Options options;
    if (arguments.size() > 1)
        options.mode = mode_of(arguments[1]);
    // An empty third argument counts as missing, so a call such as "--render-all" followed by an
    // empty string still writes to gallery-renders.
    const bool named = arguments.size() > 2 && !arguments[2].empty();
    options.output = veyra::ui::detail::utf8_path(named ? arguments[2] : default_output);
    return options;
}

} // namespace gallery
