#pragma once

#include "widgets/dialog.hpp"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace veyra::ui {

class Button;
class ComboSelect;
class Label;
class ListBox;
class TextField;

// A read-only modal chooser of a file or a directory. Directories are listed
// on a detached worker thread; tick collects the result, so the interface
// never waits on the file system, and file-system problems become the status
// text instead of exceptions.
class FileBrowser : public Modal {
public:
    struct Entry {
        std::filesystem::path path; // the full path of the item
        bool directory = false;
    };

    // One listing, handed from the worker through a promise.
    struct Result {
        std::vector<Entry> entries; // sorted
        std::string message;        // note or error text, empty when none
        std::filesystem::path path; // the directory that was listed
    };

    bool directories_only = false; // files are not listed
    bool loading = false;          // a listing is in flight
    std::filesystem::path current; // the directory shown
    std::filesystem::path requested;
    std::vector<Entry> entries; // the shown listing, in list order
    std::future<Result> pending;
    std::string message;
    std::function<void(std::filesystem::path)> on_select;
    std::shared_ptr<TextField> path_field;
    std::shared_ptr<ListBox> list;
    std::shared_ptr<Button> up_button;
    std::shared_ptr<Button> accept_button;
    std::shared_ptr<Button> cancel_button;
    std::shared_ptr<Label> status_label;
    std::shared_ptr<ComboSelect> drives;

    // Throws std::system_error when the first listing cannot start.
    FileBrowser(bool directories_only, std::filesystem::path start,
                std::function<void(std::filesystem::path)> on_select = {});
    ~FileBrowser() override;

    const char* class_name() const override;
    void tick(Scene& scene) override;
    void layout(Scene& scene) override;

    // An empty path means the shown directory again. Like accept, it throws
    // std::system_error when a listing it needs cannot start.
    void navigate(std::filesystem::path path);
    void accept();
    void select(int index);

private:
    // Held while the pending listing's result will be read; its worker holds a
    // weak pointer and stops at its next entry once this is gone (the browser
    // destroyed, or moved on to another folder).
    std::shared_ptr<void> listing_wanted;
    // The path field's text when the folder now requested was asked for.
    std::string field_at_request;
    // Which start was missing, shown with the first listing; empty when none.
    std::string start_note;
    // A typed file to select once its folder is listed; empty when none.
    std::filesystem::path file_to_select;

    void build_children();
    void open_typed(const std::filesystem::path& target);
    // Selects the typed file in the new listing; the field shows its path unless typed over.
    void select_typed_file(bool show_in_field);
    void start_load();
    void apply(Result result);
    void show_message(std::string text);
    void choose_drive();
    void activate_row(int index);
};

} // namespace veyra::ui
