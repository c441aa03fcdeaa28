#pragma once

#include "widgets/dialog.hpp"
#include "widgets/observed_list.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veyra::ui {

class ListBox;
class Scene;
class SearchField;

// A modal that filters named commands by a query and runs the chosen one.
// The scene opens its `palette` with Ctrl+K. The listed rows follow every
// change to `commands` and to the query, so a row's label and the command
// it runs always agree.
class CommandPalette : public Modal, private ListObserver {
public:
    struct Command {
        std::string name;
        std::function<void()> action;
    };

    ObservedList<Command> commands{*this};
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

    // Indices into `commands` of the listed rows, in list order (hides the
    // inherited visibility flag inside this class).
    const std::vector<int>& visible() const { return listed; }

    void command(std::string name, std::function<void()> action);
    void search(std::string text);
    void filter();
    // A negative index runs the list's selected row.
    void execute(int index);

private:
    void list_changed(const ListChange& change) override;
    bool matches(const std::string& name) const;
    // Whether the rows were matched against the query as it reads now.
    bool filtered_by_query() const;

    std::vector<int> listed;
    // The lowered query that the listed rows were matched against.
    std::string filtered_query;
};

} // namespace veyra::ui
