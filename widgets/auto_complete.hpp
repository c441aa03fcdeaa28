#pragma once

#include "widgets/search_field.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veyra::ui {

class PopupMenu;

// A search field that lists the items containing the typed text in a passive
// suggestion popup below itself. Must be owned by a shared pointer.
class AutoComplete : public SearchField {
public:
    std::vector<std::string> items;
    std::weak_ptr<PopupMenu> suggestions; // the popup last opened

    explicit AutoComplete(std::vector<std::string> items = {"Veyra", "VeyraUI", "Vertex",
                                                            "Velvet"});

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;

    // Opens the popup with every item, or only the matching ones; nothing
    // outside a scene.
    void open_suggestions(bool all);

protected:
    // Whether the popup last opened is still shown.
    bool suggestions_open() const;
    void close_suggestions();

private:
    // Enter, Up and Down steer an open popup; Down opens one.
    bool steer_suggestions(Event& event);
};

} // namespace veyra::ui
