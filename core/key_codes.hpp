/*
 * Named Windows virtual-key codes that the key recorder, the list key rule and the controls
 * compare against, so that no bare number stands for a key.
 */
#pragma once

// The Windows virtual-key codes that the controls react to (Event::key).
namespace veyra::ui {

// Backspace, Tab and Enter share their ASCII control codes, and Space its character code.
inline constexpr int key_backspace = 8;
inline constexpr int key_tab = 9;
inline constexpr int key_enter = 13;
inline constexpr int key_shift = 16;
inline constexpr int key_ctrl = 17;
inline constexpr int key_alt = 18;
inline constexpr int key_escape = 27;
inline constexpr int key_space = 32;
// PageUp through Down run contiguously from 33 to 40.
inline constexpr int key_page_up = 33;
inline constexpr int key_page_down = 34;
inline constexpr int key_end = 35;
inline constexpr int key_home = 36;
inline constexpr int key_left = 37;
inline constexpr int key_up = 38;
inline constexpr int key_right = 39;
inline constexpr int key_down = 40;
inline constexpr int key_insert = 45;
inline constexpr int key_delete = 46;
// Letter keys carry the code of their uppercase ASCII letter whether or not Shift is held.
inline constexpr int key_a = 65;
inline constexpr int key_c = 67;
inline constexpr int key_k = 75;
inline constexpr int key_v = 86;
inline constexpr int key_x = 88;
inline constexpr int key_y = 89;
inline constexpr int key_z = 90;

} // namespace veyra::ui
