/*
 * A button that opens a FileBrowser and takes the chosen path back through a callback. A release
 * inside the button, Space or Enter opens the browser on the scene it belongs to, starting at the
 * current pick. The browser holds only a weak pointer to the picker, so it never keeps the picker
 * alive. path() stores the choice and shows its last name, or the whole path when there is none.
 * It then calls changed() and on_pick. DirectoryPicker turns on directories_only and shows the
 * directory placeholder.
 */
#include "catalogue/file_picker.hpp"

#include "catalogue/file_browser.hpp"
#include "catalogue/system_text.hpp"
#include "core/key_codes.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_field.hpp"

#include <memory>
#include <utility>

namespace veyra::ui {

namespace {

const char* placeholder(bool directories_only) {
    return directories_only ? "选择目录…" : "选择文件…";
}

} // namespace

// The base constructor runs before any derived flag is set, so this starts with the file
// placeholder; DirectoryPicker overwrites it.
FilePicker::FilePicker() : Button(placeholder(false)) {
    bounds.w = 260;
}

ControlKind FilePicker::kind() const {
    return ControlKind::FilePicker;
}

const char* FilePicker::class_name() const {
    return "FilePicker";
}

void FilePicker::event(Event& event) {
    // The picker opens on its own triggers, whether enabled or not.
    const bool release_inside =
        event.type == EventType::release && absolute_rect.contains(event.pos);
    const bool key =
        event.type == EventType::key && (event.key == key_space || event.key == key_enter);
    if (!release_inside && !key)
        return;
    // Without a scene nothing opens, but the trigger is still consumed.
    if (scene)
        open_browser(*scene);
    event.handled = true;
}

Elide FilePicker::caption_cut() const {
    return Elide::middle;
}

void FilePicker::open_browser(Scene& owner) {
    // Taken first: a picker that is not shared-owned fails before a listing starts.
    const std::weak_ptr<Widget> self = shared_from_this();
    auto browser = std::make_shared<FileBrowser>(
        directories_only, picked, [self](std::filesystem::path chosen) {
            // A picker destroyed before the choice is made drops it silently.
            if (const auto picker = self.lock())
                static_cast<FilePicker&>(*picker).path(std::move(chosen));
        });
    browser->open(owner);
    owner.focus(browser->path_field);
}

void FilePicker::path(std::filesystem::path chosen) {
    picked = std::move(chosen);
    if (picked.empty()) {
        text = placeholder(directories_only);
    } else {
        const std::string name = detail::path_text(picked.filename());
        // A path with no file name, such as "C:\" or a trailing-separator folder, shows whole;
        // "/home/a/report.txt" shows "report.txt".
        text = name.empty() ? detail::path_text(picked) : name;
    }
    changed();
    if (on_pick)
        on_pick(picked);
}

DirectoryPicker::DirectoryPicker() {
    directories_only = true;
    text = placeholder(true);
}

ControlKind DirectoryPicker::kind() const {
    return ControlKind::DirectoryPicker;
}

const char* DirectoryPicker::class_name() const {
    return "DirectoryPicker";
}

} // namespace veyra::ui
