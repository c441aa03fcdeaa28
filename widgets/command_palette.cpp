/*
 * Runs a modal palette of named commands. The query field's text filters them into a ListBox, and
 * Enter or a list activation runs the chosen command. `listed` maps each list row back to its
 * index in `commands`. It is rebuilt by `filter` whenever the query or the command list changes.
 * `filtered_query` records the lowered text that was matched, so `layout` can spot a query changed
 * without a callback.
 */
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

    // The steering keys are consumed even when no on_key is set, so they never move the text
    // caret.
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

// Only ASCII letters are folded; the bytes of other UTF-8 characters stay as they are, so those
// characters match only exactly.
char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ascii_lower(std::string text) {
    for (char& c : text)
        c = ascii_lower(c);
    return text;
}

} // namespace

CommandPalette::CommandPalette() : Modal("命令面板 · Ctrl+K") {
    bounds = {0, 0, 520, 380};
    // The field is kept at its own type here so `on_key` can be set; elsewhere it is reached
    // through `query`.
    auto field = emplace<PaletteQuery>();
    query = field;
    list = emplace<ListBox>(std::vector<std::string>{});
    list->glass = false;

    query->on_change = [this](Widget&) { filter(); };
    field->on_key = [this](int key) {
        if (key == key_enter) {
            execute(-1);
        } else {
            // The forwarded event carries only its type and key, which is enough for the list's
            // keyboard steps.
            Event move{EventType::key}; // the list moves by its own rows
            move.key = key;
            list->event(move);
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
    // A query written without its change callback is matched here.
    if (!filtered_by_query())
        filter();
    const float width = std::max(bounds.w - 32, 0.0f);
    query->bounds = {16, 56, width, 38};
    list->bounds = {16, 104, width, std::max(bounds.h - 120, 0.0f)};
}

void CommandPalette::tick(Scene& scene) {
    // Focus on the palette is passed on to the query each tick, so typing always reaches the
    // field.
    if (scene.focused.get() == this)
        scene.focus(query);
}

bool CommandPalette::text_input() const {
    return query && query->text_input();
}

void CommandPalette::command(std::string name, std::function<void()> action) {
    commands.push_back({std::move(name), std::move(action)});
}

// Commands appended under the same query are matched alone, so building n
// commands costs n matches; any other change lists the rows again.
void CommandPalette::list_changed(const ListChange& change) {
    // With four commands, pushing a fifth reports first 4, inserted 1 and removed 0, and 4 + 1 ==
    // 5 counts as an append.
    const bool appended = change.removed == 0 && change.first + change.inserted == commands.size();
    if (!appended || !filtered_by_query()) {
        filter();
        return;
    }
    for (std::size_t i = change.first; i < commands.size(); ++i) {
        if (matches(commands[i].name)) {
            listed.push_back(static_cast<int>(i));
            list->items.push_back(commands[i].name);
        }
    }
    // The selection goes back to the first row after new rows are added.
    list->select(0);
}

void CommandPalette::search(std::string text) {
    // `filter` is called directly, so the rows match the new text whether or not setting the value
    // runs on_change.
    query->value(std::move(text));
    filter();
}

void CommandPalette::filter() {
    listed.clear();
    // The query is stored lowered, so each match compares lowered names against it.
    filtered_query = ascii_lower(query->text);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string& name = commands[i].name;
        if (matches(name)) {
            listed.push_back(static_cast<int>(i));
            names.push_back(name);
        }
    }
    list->items = std::move(names);
    list->select(0);
}

bool CommandPalette::filtered_by_query() const {
    const std::string& text = query->text;
    // A typed "Op" matches a stored "op", so a change of case alone triggers no refilter.
    return text.size() == filtered_query.size() &&
           std::equal(text.begin(), text.end(), filtered_query.begin(),
                      [](char typed, char lowered) { return ascii_lower(typed) == lowered; });
}

bool CommandPalette::matches(const std::string& name) const {
    // "op" matches "Open File" as a substring, and an empty query lists every command.
    return filtered_query.empty() || ascii_lower(name).find(filtered_query) != std::string::npos;
}

void CommandPalette::execute(int index) {
    // Enter passes -1 and runs the selected row; -1 or a row past `listed` does nothing.
    const int row = index < 0 ? list->selected() : index;
    if (row < 0 || row >= static_cast<int>(listed.size()))
        return;
    // Closing first lets the command open another overlay.
    const auto action =
        commands[static_cast<std::size_t>(listed[static_cast<std::size_t>(row)])].action;
    close();
    if (action)
        action();
}

} // namespace veyra::ui
