#pragma once

#include <string>
#include <vector>

namespace veyra::ui {

// The program's arguments as UTF-8, taken from the wide command line: the
// narrow argv is in the ANSI code page and loses non-ASCII paths. The first
// entry is the program itself.
std::vector<std::string> command_line_arguments();

} // namespace veyra::ui
