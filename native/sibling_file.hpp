#pragma once

#include <string>

namespace veyra::ui::detail {

// A file written beside its destination under a name no other call uses. It
// takes the destination's place whole, or is deleted: a failed write leaves
// the destination as it was.
class SiblingFile {
public:
    // Resolves the destination (relative, long and non-ASCII paths alike) and
    // refuses one that cannot be written as opening it for the write would:
    // "<open_step>: <shown>: <cause> (HRESULT=<code>)".
    SiblingFile(const std::wstring& destination, const std::string& shown, const char* open_step);
    SiblingFile(const SiblingFile&) = delete;
    SiblingFile& operator=(const SiblingFile&) = delete;
    // Deletes the sibling unless it replaced the destination.
    ~SiblingFile();

    // Where to write; it must be closed before the replace or the destructor.
    const std::wstring& path() const { return path_; }

    // Renames the sibling over the destination in one step; failure throws
    // "<step>: <shown>: <cause> (Win32=<code>)".
    void replace_destination(const char* step);

private:
    std::wstring destination_;
    std::wstring path_;
    std::string shown_; // the destination as its caller named it
    bool replaced_ = false;
};

} // namespace veyra::ui::detail
