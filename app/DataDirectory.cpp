/*
 * Decides whether a run can keep its saves in a directory, making the directory if needed. The
 * outcome is a state plus a message: a path of the wrong kind or without a parent is refused,
 * while failures to create or write are reported as not writable. The probe runs last, on a
 * directory that exists by then.
 */
#include "app/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace loam::app {
namespace {

DataDirectoryCheck Problem(DataDirectoryState state, std::string message) {
    return {state, std::move(message)};
}

// Creates, writes, syncs and removes a small file; empty when that worked, else why not.
std::string ProbeWrite(const std::filesystem::path& dir) {
    // The process id keeps two runs that probe the same directory apart, and O_EXCL below refuses
    // to open a file that already exists.
    const std::filesystem::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    std::string error;
    const char byte = 0;
    // fsync brings out errors that a buffered write can hide. The text is taken at once, since
    // close and unlink may change errno.
    if (::write(fd, &byte, 1) != 1 || ::fsync(fd) != 0) error = std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return error;
}

}  // namespace

DataDirectoryCheck PrepareDataDirectory(const std::filesystem::path& dir, bool userGiven) {
    const std::string name = "'" + dir.string() + "'";
    std::error_code ec;
    if (std::filesystem::exists(dir, ec)) {
        if (!std::filesystem::is_directory(dir, ec))
            return Problem(DataDirectoryState::Refused, "the data directory " + name + " is not a directory");
    } else if (userGiven) {
        // Made absolute first, because a bare name such as "saves" has an empty parent path.
        std::filesystem::path parent = std::filesystem::absolute(dir, ec).parent_path();
        if (!std::filesystem::is_directory(parent, ec))
            return Problem(DataDirectoryState::Refused,
                           "the data directory " + name + " cannot be made: its parent '" + parent.string() +
                               "' does not exist (make it first, or choose another --data-dir)");
        // A false return without an error code means the directory was already there, which is
        // fine.
        if (!std::filesystem::create_directory(dir, ec) && ec)
            return Problem(DataDirectoryState::NotWritable,
                           "the data directory " + name + " cannot be made: " + ec.message());
    } else if (!std::filesystem::create_directories(dir, ec) && ec) {
        return Problem(DataDirectoryState::NotWritable,
                       "the data directory " + name + " cannot be made: " + ec.message());
    }
    if (std::string why = ProbeWrite(dir); !why.empty())
        return Problem(DataDirectoryState::NotWritable,
                       "the data directory " + name + " is not writable: " + why);
    return {};
}

}  // namespace loam::app
