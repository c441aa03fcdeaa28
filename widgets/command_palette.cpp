#include "widgets/command_palette.hpp"
#include "core/key_codes.hpp"

#include "widgets/list_box.hpp"
#include "widgets/scene.hpp"
#include "widgets/search_field.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

// The query field: Enter, Up, Down, PageUp and PageDown steer the palette
// instead of the text; Home and End move through the text.
class PaletteQuery : public SearchField {
public:
    std::function<void(int)> on_key;

    void event(Event& event) override {
        if (event.type == EventType::key &&
            (event.key == key_enter || event.key == key_up || event.key == key_down ||
             event.key == key_page_up || event.key == key_page_down)) {
            if (on_key)
                on_key(event.key);
            event.handled = true;
            return;
        }
        SearchField::event(event);
    }
};

std::string ascii_lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

CommandPalette::CommandPalette() : Modal("命令面板 · Ctrl+K") {
    bounds = {0, 0, 520, 380};
    auto field = emplace<PaletteQuery>();
    query = field;
    list = emplace<ListBox>(std::vector<std::string>{});
    list->glass = false;

    query->on_change = [this](Widget&) { filter(); };
    field->on_key = [this](int key) {
        if (key == key_enter) {
            execute(-1);
        } else if (key == key_up || key == key_down) {
            list->select(list->selected() + (key == key_up ? -1 : 1));
        } else {
            Event page{EventType::key}; // the list pages by its own rows
            page.key = key;
            list->event(page);
        }
    };
    list->on_item_activate = [this](int index) { execute(index); };
}

ControlKind CommandPalette::kind() const {
    return ControlKind::CommandPalette;
}

const char* CommandPalette::class_name() const {
    return "CommandPalette";
}

void CommandPalette::layout(Scene&) {
    const float width = std::max(bounds.w - 32, 0.0f);
    query->bounds = {16, 56, width, 38};
    list->bounds = {16, 104, width, std::max(bounds.h - 120, 0.0f)};
}

void CommandPalette::tick(Scene& scene) {
    if (scene.focused.get() == this)
        scene.focus(query);
}

bool CommandPalette::text_input() const {
    return query && query->text_input();
}

void CommandPalette::command(std::string name, std::function<void()> action) {
    commands.push_back({std::move(name), std::move(action)});
    // Under the same query the rows listed so far stay: only the new command
    // is matched, so building n commands costs n matches.
    const bool listed_up_to_date = filtered_commands + 1 == commands.size() &&
                                   visible.size() == list->items.size() &&
                                   filtered_query == ascii_lower(query->text);
    if (!listed_up_to_date) {
        filter();
        return;
    }
    filtered_commands = commands.size();
    if (matches(commands.back().name)) {
        visible.push_back(static_cast<int>(commands.size() - 1));
        list->items.push_back(commands.back().name);
    }
    list->select(0);
}

void CommandPalette::search(std::string text) {
    query->value(std::move(text));
    filter();
}

void CommandPalette::filter() {
    visible.clear();
    list->items.clear();
    filtered_query = ascii_lower(query->text);
    filtered_commands = commands.size();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string& name = commands[i].name;
        if (matches(name)) {
            visible.push_back(static_cast<int>(i));
            list->items.push_back(name);
        }
    }
    list->select(0);
}

bool CommandPalette::matches(const std::string& name) const {
    return filtered_query.empty() || ascii_lower(name).find(filtered_query) != std::string::npos;
}

void CommandPalette::execute(int index) {
    const int row = index < 0 ? list->selected() : index;
    if (row < 0 || row >= static_cast<int>(visible.size()))
        return;
    // Closing first lets the command open another overlay.
    const auto action =
        commands[static_cast<std::size_t>(visible[static_cast<std::size_t>(row)])].action;
    close();
    if (action)
        action();
}

} // namespace veyra::ui
