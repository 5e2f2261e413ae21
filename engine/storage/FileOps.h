#pragma once
// The file system calls every durable store makes, in one place, so that each one can be
// checked for errors the same way and so that tests can make any of them fail (FaultInjection)
// or record what a save did (to replay it as a power cut would leave the disk).
//
// Every function returns 0 / a descriptor on success and -errno on failure (errno is left as
// the call set it). Interruptions (EINTR) are retried; short writes are continued.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace loam::fileops {

// Opens for writing (flags are added to O_WRONLY | O_CLOEXEC | O_NOFOLLOW).
int OpenForWrite(const std::filesystem::path& path, int flags, unsigned mode = 0644);
// Writes all of `bytes` to `fd`.
int WriteAll(int fd, std::string_view bytes);
int Fsync(int fd);
int Close(int fd);
int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
int Unlink(const std::filesystem::path& path);
int Link(const std::filesystem::path& from, const std::filesystem::path& to);
// Opens the folder and fsyncs it (a rename or a new name reaches the disk).
int SyncFolder(const std::filesystem::path& folder);
// Opens an existing file read-only and fsyncs it.
int SyncFile(const std::filesystem::path& path);

// How a whole-file read ended.
enum class ReadStatus {
    Ok,
    Missing,     // no such file (ENOENT): nothing was saved
    Unreadable,  // it exists but cannot be read (permission, a symlink, a loop, an I/O error)
    NotRegular,  // a FIFO, a device, a folder...: never read (it could block or never end)
    TooLarge,    // larger than the caller's bound: never read
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    int error = 0;  // errno of the failed call (Missing, Unreadable)
    std::string bytes;
    bool ok() const { return status == ReadStatus::Ok; }
    // "No such file or directory", "not a regular file", "larger than 16777216 bytes"...
    std::string Reason() const;
};

struct ReadOptions {
    size_t maxBytes = size_t{16} << 20;
    // A symlink is refused (O_NOFOLLOW) unless this is set; the target must still be a
    // regular file.
    bool followSymlinks = false;
};

// Reads a whole regular file without blocking on what is not one (opened O_NONBLOCK, checked
// with fstat before any read).
ReadResult ReadFile(const std::filesystem::path& path, const ReadOptions& options = {});

}  // namespace loam::fileops
