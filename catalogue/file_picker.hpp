#pragma once

#include "widgets/button.hpp"

#include <filesystem>
#include <functional>

namespace veyra::ui {

// A button that opens a FileBrowser and shows the name of what was chosen.
class FilePicker : public Button {
public:
    std::function<void(std::filesystem::path)> on_pick;
    bool directories_only = false;
    std::filesystem::path picked;

    FilePicker();

    ControlKind kind() const override;
    const char* class_name() const override;
    // A release inside, Space or Enter opens a browser in the picker's scene;
    // the picker must then be owned by a shared pointer.
    void event(Event& event) override;

    // Stores and shows the path, then reports it.
    void path(std::filesystem::path chosen);

protected:
    // A long name keeps its end in view, a file's extension with it.
    Elide caption_cut() const override;

private:
    void open_browser(Scene& owner);
};

// A FilePicker that chooses directories.
class DirectoryPicker : public FilePicker {
public:
    DirectoryPicker();

    ControlKind kind() const override;
    const char* class_name() const override;
};

} // namespace veyra::ui
