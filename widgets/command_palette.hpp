#pragma once

#include "widgets/dialog.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veyra::ui {

class ListBox;
class Scene;
class SearchField;

// A modal that filters named commands by a query and runs the chosen one.
// The scene opens its `palette` with Ctrl+K.
class CommandPalette : public Modal {
public:
    struct Command {
        std::string name;
        std::function<void()> action;
    };

    std::vector<Command> commands;
    // Indices into `commands` of the listed rows, in list order (hides the
    // inherited visibility flag inside this class).
    std::vector<int> visible;
    std::shared_ptr<SearchField> query; // sends Enter, Up and Down to the palette
    std::shared_ptr<ListBox> list;

    CommandPalette();

    ControlKind kind() const override;
    const char* class_name() const override;
    void layout(Scene& scene) override;
    void tick(Scene& scene) override;
    // Focused itself, the palette hands the focus to its query at the next
    // tick; text entry must already be on for what is typed before then.
    bool text_input() const override;

    void command(std::string name, std::function<void()> action);
    void search(std::string text);
    void filter();
    // A negative index runs the list's selected row.
    void execute(int index);

private:
    bool matches(const std::string& name) const;

    // The lowered query and the number of commands that the listed rows
    // were last matched against.
    std::string filtered_query;
    std::size_t filtered_commands = 0;
};

} // namespace veyra::ui
