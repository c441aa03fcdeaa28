// A Windows program that includes <windows.h> before every public header of
// the toolkit (all_headers.hpp is listed by consumer_test.py) and names
// MessageBox while the system's macro of that name is defined.
#include <windows.h>

#include "all_headers.hpp"

#include <iostream>
#include <memory>
#include <string>

#ifndef MessageBox
#error "the toolkit's headers must leave the system's MessageBox macro as it was"
#endif

bool message_box_named_before_windows_h(); // windows_last.cpp

int main() {
    const auto box = std::make_shared<veyra::ui::MessageBox>("Prism", "Continue?");
    const bool named = box->kind() == veyra::ui::ControlKind::MessageBox &&
                       std::string(box->class_name()) == "MessageBox" &&
                       message_box_named_before_windows_h();
    std::cout << (named ? "MessageBox in both include orders\n" : "MessageBox misnamed\n");
    return named ? 0 : 1;
}
