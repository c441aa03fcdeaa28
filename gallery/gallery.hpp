#pragma once

#include "widgets/scene.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veyra::ui {
class Label;
class ScrollPane;
class Sidebar;
class Widget;
} // namespace veyra::ui

namespace gallery {

inline constexpr const char* version = VEYRA_VERSION; // the CMake project's
inline constexpr const char* edition = "Prism";
inline constexpr double notification_seconds = 2.5;

// The component lab: every catalogued control as a live instance, one
// category page at a time, plus a material page bound to the lab's theme.
class Gallery : public veyra::ui::Scene {
public:
    std::shared_ptr<veyra::ui::Sidebar> sidebar;
    std::shared_ptr<veyra::ui::ScrollPane> content;
    std::shared_ptr<veyra::ui::Label> title;
    std::shared_ptr<veyra::ui::Label> subtitle;
    std::vector<std::string> pages;

    Gallery();
    ~Gallery();

    // Out-of-range pages are clamped.
    void select(int page);
    void announce(const std::string& title);
    // Gives a freshly made catalogue control its demonstration content.
    void fill(const std::shared_ptr<veyra::ui::Widget>& control);
};

// The body of every notification the lab posts.
std::string notification_body();

// Page builders, each adding to the lab's content pane.
void build_category_page(Gallery& lab, const std::string& category);
void build_material_page(Gallery& lab);

} // namespace gallery
