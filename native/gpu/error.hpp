#pragma once

namespace veyra::ui::detail {

// The backend's one message buffer: every message is cut to 2047 characters.
void set_error(const char* message);
void set_error(const char* prefix, const char* detail);

} // namespace veyra::ui::detail
