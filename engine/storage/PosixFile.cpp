/*
 * Repeats write() on the unwritten tail until nothing is left or a call fails.
 */
#include "engine/storage/PosixFile.h"

#include <unistd.h>

#include <cerrno>

namespace loam::posix {

bool WriteFully(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Earlier passes may already have written part of the text.
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace loam::posix
