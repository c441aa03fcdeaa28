/*
 * Splits the wide command line by the shell's rules and converts each argument to UTF-8; the array
 * CommandLineToArgvW returns is one block, freed with LocalFree after copying.
 */
#include "native/command_line.hpp"

#include "native/wide.hpp"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace veyra::ui {

std::vector<std::string> command_line_arguments() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        detail::win_error("CommandLineToArgvW");
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        result.push_back(detail::utf8(arguments[i], std::wcslen(arguments[i])));
    LocalFree(arguments);
    return result;
}

} // namespace veyra::ui
