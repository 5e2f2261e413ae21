#pragma once
// Small POSIX file helpers shared by the durable writers.
#include <string_view>

namespace loam::posix {

// Writes all of `text` to `fd`, retrying short writes and interruptions; false on an error
// (errno says which).
bool WriteFully(int fd, std::string_view text);

}  // namespace loam::posix
