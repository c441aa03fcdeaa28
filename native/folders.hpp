#pragma once

#include <string>

namespace veyra::ui {

// Creates the folder, UTF-8, with its missing parents: the folder that a
// file written into it, as "<path>/<name>", lands in. The usual folder
// creation drops a last name's trailing spaces and dots, which a file's path
// through the folder keeps; this keeps them too. A failure throws
// std::runtime_error "Create folder: <path>: <cause> (Win32=<code>)".
void create_folders(const std::string& path);

} // namespace veyra::ui
