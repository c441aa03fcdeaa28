/*
 * A Panel without glass that reports itself as a tab page; its text is the title.
 */
#include "widgets/tab_page.hpp"

namespace veyra::ui {

TabPage::TabPage(std::string title) : Panel(std::move(title)) {
    glass = false;
}

ControlKind TabPage::kind() const {
    return ControlKind::TabPage;
}

const char* TabPage::class_name() const {
    return "TabPage";
}

} // namespace veyra::ui
