#include "catalogue/file_browser.hpp"

#include "catalogue/combo_select.hpp"
#include "catalogue/directory_listing.hpp"
#include "catalogue/file_system.hpp"
#include "catalogue/logical_drives.hpp"
#include "catalogue/system_text.hpp"
#include "catalogue/worker_thread.hpp"
#include "core/utf8.hpp"
#include "widgets/button.hpp"
#include "widgets/label.hpp"
#include "widgets/list_box.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_field.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

namespace veyra::ui {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view unreadable_prefix = "目录无法读取：";

bool same_root(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [lower](char x, char y) { return lower(x) == lower(y); });
}

// The drive list. A plain combo reports only a changed index, so choosing the
// drive already shown would not go back to its root; this one reports every
// choice through its change callback.
class DriveSelect : public ComboSelect {
public:
    using ComboSelect::ComboSelect;

    // Shows the drive of `directory` without reporting a choice.
    void follow(const fs::path& directory) {
        const std::string root = detail::path_text(directory.root_path());
        const auto& roots = choices();
        const auto found = std::find_if(roots.begin(), roots.end(), [&root](const std::string& r) {
            return same_root(r, root);
        });
        if (found == roots.end())
            return;
        const auto callback = std::exchange(on_change, {});
        select(static_cast<int>(found - roots.begin()));
        on_change = callback;
    }

protected:
    void choose(int index) override {
        const bool unchanged = index == selected();
        select(index);
        if (unchanged)
            changed();
    }
};

// A lexically normal path keeps a trailing separator, and its parent would
// be the directory itself; roots keep theirs.
fs::path without_trailing_separator(fs::path path) {
    if (!path.has_filename() && path.has_relative_path())
        return path.parent_path();
    return path;
}

// Where the browser opens, and the start it could not open (empty when none).
struct StartFolder {
    fs::path directory;
    fs::path missing;
};

// The working directory for an empty start, the containing directory for a
// file, and for a start that is gone (a last choice deleted since) the
// nearest directory above it, or the working directory when none exists.
StartFolder start_folder(const fs::path& start) {
    std::error_code error;
    if (start.empty())
        return {fs::current_path(error), {}};
    const fs::path absolute = fs::absolute(start, error);
    if (error)
        return {start, {}}; // navigate reports it
    const fs::path path = without_trailing_separator(absolute.lexically_normal());
    const fs::file_type type = detail::followed_type(path);
    if (type == fs::file_type::directory)
        return {path, {}};
    if (type == fs::file_type::regular)
        return {path.parent_path(), {}};
    for (fs::path above = path.parent_path(); !above.empty(); above = above.parent_path()) {
        if (detail::followed_type(above) == fs::file_type::directory)
            return {above, path};
        if (above == above.parent_path())
            break; // a root that is not there
    }
    return {fs::current_path(error), path};
}

// Typed text names a folder relative to the one shown. A path with a root of
// its own (a drive, a leading separator) is read the way the system reads it.
fs::path typed_target(fs::path typed, const fs::path& shown) {
    if (typed.empty() || typed.has_root_path() || shown.empty())
        return typed;
    return shown / typed;
}

std::vector<std::string> row_texts(const std::vector<FileBrowser::Entry>& entries) {
    std::vector<std::string> rows;
    rows.reserve(entries.size());
    for (const auto& entry : entries) {
        const char* tag = entry.directory ? "[目录]  " : "[文件]  ";
        rows.push_back(tag + detail::path_text(entry.path.filename()));
    }
    return rows;
}

// A path longer than the field's limit (names that are not UTF-8 grow when
// mended) shows its start, cut between code points.
std::string field_text(std::string text, std::uint64_t limit) {
    if (text.size() > limit)
        text.resize(detail::boundary(text, limit));
    return text;
}

std::string count_text(std::size_t count) {
    return std::to_string(count) + " 项 · 只读浏览，不创建或删除文件";
}

} // namespace

FileBrowser::FileBrowser(bool only_directories, fs::path start,
                         std::function<void(fs::path)> callback)
    : Modal(only_directories ? "选择目录" : "选择文件"), directories_only(only_directories),
      on_select(std::move(callback)) {
    bounds.w = 720;
    bounds.h = 500;
    id = "file-browser";
    build_children();
    StartFolder folder = start_folder(start);
    navigate(std::move(folder.directory));
    if (!folder.missing.empty())
        start_note = "路径不存在：" + detail::path_text(folder.missing);
}

FileBrowser::~FileBrowser() = default;

const char* FileBrowser::class_name() const {
    return "FileBrowser";
}

// The children's callbacks capture this: the browser owns them, so it
// outlives every call.
void FileBrowser::build_children() {
    // Children in reading order, which is the Tab order.
    path_field = emplace<TextField>();
    path_field->on_submit = [this](const std::string& typed) {
        open_typed(typed_target(detail::path_from_utf8(typed), current));
    };
    up_button = emplace<Button>("上一级");
    up_button->on_activate = [this](Widget&) { navigate(current.parent_path()); };
    drives = emplace<DriveSelect>(detail::logical_drives());
    drives->on_change = [this](Widget&) { choose_drive(); };
    status_label = emplace<Label>("读取目录…");
    status_label->size = 12;
    list = emplace<ListBox>(std::vector<std::string>{});
    list->on_item_activate = [this](int index) { activate_row(index); };
    accept_button = emplace<Button>(text);
    accept_button->primary = true;
    accept_button->on_activate = [this](Widget&) { accept(); };
    cancel_button = emplace<Button>("取消");
    cancel_button->on_activate = [this](Widget&) { close(); };
}

// A typed file opens its folder; in file mode the file is selected there, and
// typing it again, once selected, accepts it.
void FileBrowser::open_typed(const fs::path& target) {
    if (detail::followed_type(target) != fs::file_type::regular) {
        navigate(target);
        return;
    }
    std::error_code error;
    const fs::path file = fs::absolute(target, error).lexically_normal();
    if (error) {
        show_message("目录不存在或无访问权限");
        return;
    }
    const int index = list->selected();
    const bool shown = !loading && index >= 0 && index < static_cast<int>(entries.size()) &&
                       entries[static_cast<std::size_t>(index)].path == file;
    if (shown && !directories_only) {
        accept();
        return;
    }
    navigate(file.parent_path());
    if (!directories_only)
        file_to_select = file;
}

void FileBrowser::navigate(fs::path path) {
    if (path.empty())
        path = current;
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) {
        show_message("目录不存在或无访问权限");
        return;
    }
    fs::path directory = without_trailing_separator(absolute.lexically_normal());
    // The running listing is of another folder now: nobody will read it.
    if (pending.valid() && directory != requested)
        listing_wanted.reset();
    requested = std::move(directory);
    field_at_request = path_field->text;
    start_note.clear();
    file_to_select.clear();
    if (!pending.valid())
        start_load();
}

void FileBrowser::start_load() {
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> future = promise->get_future();
    auto wanted = std::make_shared<bool>();
    // The thread starts first, so a failed start leaves no listing pending.
    detail::start_worker([directory = requested, only = directories_only, promise,
                          watch = std::weak_ptr<void>(wanted)]() mutable {
        detail::run_listing(std::move(directory), only, std::move(promise), std::move(watch));
    });
    pending = std::move(future);
    listing_wanted = std::move(wanted);
    loading = true;
    message.clear();
    status_label->text = "读取目录…";
}

void FileBrowser::tick(Scene&) {
    if (!pending.valid() || pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    try {
        apply(pending.get());
    } catch (const std::exception& error) {
        show_message(detail::utf8_message(error));
        loading = false;
    }
}

void FileBrowser::apply(Result result) {
    // An abandoned listing may have stopped early, also when the user came
    // back to its folder meanwhile.
    if (result.path != requested || !listing_wanted) {
        start_load();
        return;
    }
    if (result.message.starts_with(unreadable_prefix)) {
        show_message(std::move(result.message));
        loading = false;
        return;
    }
    // Everything that can fail comes first, so a failure leaves the shown
    // listing and its rows in step.
    std::vector<std::string> rows = row_texts(result.entries);
    // The first listing says which start was missing, beside its own note.
    if (!start_note.empty()) {
        std::string note = std::exchange(start_note, {});
        result.message = result.message.empty() ? note : note + "；" + result.message;
    }
    std::string status =
        result.message.empty() ? count_text(result.entries.size()) : result.message;
    // What the user typed while the folder was being listed stays.
    const bool field_untouched = path_field->text == field_at_request;
    if (field_untouched)
        path_field->value(field_text(detail::path_text(result.path), path_field->max_length));
    current = std::move(result.path);
    entries = std::move(result.entries);
    message = std::move(result.message);
    list->items = std::move(rows);
    list->select(-1);
    list->scroll(0);
    select_typed_file(field_untouched);
    status_label->text = std::move(status);
    if (auto* drive_select = dynamic_cast<DriveSelect*>(drives.get()))
        drive_select->follow(current);
    loading = false;
}

void FileBrowser::accept() {
    if (loading)
        return;
    fs::path candidate = current;
    const int index = list->selected();
    if (index >= 0 && index < static_cast<int>(entries.size())) {
        const Entry& entry = entries[static_cast<std::size_t>(index)];
        if (entry.directory && !directories_only) {
            navigate(entry.path);
            return;
        }
        candidate = entry.path;
    }
    const fs::file_type wanted =
        directories_only ? fs::file_type::directory : fs::file_type::regular;
    if (detail::followed_type(candidate) != wanted) {
        show_message(std::string("请选择有效的") + (directories_only ? "目录" : "文件"));
        return;
    }
    // Closing can release the last owner of this browser: only locals are used after it.
    const auto callback = on_select;
    close();
    if (callback)
        callback(candidate);
}

void FileBrowser::select(int index) {
    list->select(index);
}

void FileBrowser::layout(Scene&) {
    const float w = bounds.w;
    const float h = bounds.h;
    const auto size = [](float value) { return std::max(value, 0.0f); };
    path_field->bounds = {16, 58, size(w - 132), 36};
    up_button->bounds = {w - 106, 58, 90, 36};
    drives->bounds = {16, 104, 120, 32};
    status_label->bounds = {148, 104, size(w - 164), 32};
    list->bounds = {16, 146, size(w - 32), size(h - 210)};
    // Accept before Cancel and at its left, as the system's dialogs have it.
    accept_button->bounds = {w - 238, h - 46, 116, 32};
    cancel_button->bounds = {w - 112, h - 46, 96, 32};
}

// A typed file past the listing's limit is not among the rows: it joins
// them at the end, so that it is selected and accepted as any listed file.
// The field shows the typed path whether or not the file is still there.
void FileBrowser::select_typed_file(bool show_in_field) {
    if (file_to_select.empty())
        return;
    auto found = std::find_if(entries.begin(), entries.end(), [this](const Entry& entry) {
        return !entry.directory && entry.path == file_to_select;
    });
    if (found == entries.end() && file_to_select.parent_path() == current &&
        detail::followed_type(file_to_select) == fs::file_type::regular) {
        list->items.push_back(row_texts({{file_to_select, false}}).front());
        entries.push_back({file_to_select, false});
        found = entries.end() - 1;
    }
    if (found != entries.end()) {
        list->select(static_cast<int>(found - entries.begin()));
        list->ensure_visible();
    }
    if (show_in_field)
        path_field->value(field_text(detail::path_text(file_to_select), path_field->max_length));
    file_to_select.clear();
}

void FileBrowser::show_message(std::string text) {
    message = std::move(text);
    status_label->text = message;
}

void FileBrowser::choose_drive() {
    navigate(detail::path_from_utf8(drives->value()));
}

void FileBrowser::activate_row(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    const Entry& entry = entries[static_cast<std::size_t>(index)];
    if (entry.directory)
        navigate(entry.path);
    else if (!directories_only)
        accept();
}

} // namespace veyra::ui
