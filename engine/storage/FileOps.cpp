/*
 * Wraps the POSIX file calls so that failure comes back as a negative errno and success as 0 or a
 * descriptor; ReadFile instead fills a result with a status. A replacing save opens, writes,
 * closes and renames, with the syncs done before the rename or later through SyncFile and
 * SyncFolder. Once the test seam is on, each call first asks FaultInjection for an injected error
 * and, while recording, logs itself under the path remembered for its descriptor.
 */
#include "engine/storage/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "engine/storage/FaultInjection.h"

namespace loam::fileops {
namespace {

// Relaxed order is enough: the flag only chooses the path, and the plan behind it has its own
// mutex.
bool Seam() {
    return FaultInjection::active.load(std::memory_order_relaxed);
}

// Paths of the descriptors opened while recording (to name the file a write or fsync went to).
std::mutex& FdMutex() {
    static std::mutex m;
    return m;
}
std::map<int, std::filesystem::path>& FdPaths() {
    static std::map<int, std::filesystem::path> m;
    return m;
}
// Gives an empty path for a descriptor opened while nothing was recording.
std::filesystem::path PathOfFd(int fd) {
    std::lock_guard lock(FdMutex());
    auto it = FdPaths().find(fd);
    return it == FdPaths().end() ? std::filesystem::path() : it->second;
}

// Takes a positive errno, while Check returns a negative one, hence the Fail(-e) at the call
// sites: -ENOSPC becomes errno ENOSPC and is returned as -ENOSPC.
int Fail(int error) {
    errno = error;
    return -error;
}

}  // namespace

// The caller's flags are added to a fixed set; with O_NOFOLLOW a symbolic link as the last
// component makes the open fail instead of being written through.
int OpenForWrite(const std::filesystem::path& path, int flags, unsigned mode) {
    if (Seam())
        if (int e = FaultInjection::Check(FileOp::Open)) return Fail(-e);
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | flags, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return -errno;
    if (Seam() && FaultInjection::Recording()) {
        {
            std::lock_guard lock(FdMutex());
            FdPaths()[fd] = path;
        }
        RecordedOp op{FileOp::Open, path};
        op.truncate = (flags & O_TRUNC) != 0;
        FaultInjection::Record(std::move(op));
    }
    return fd;
}

// Counts as one Write for the seam however many system calls it takes, and an injected failure
// writes nothing. A real failure can leave the first part of the bytes in the file, which is why
// DurableWriter writes to a temporary file first.
int WriteAll(int fd, std::string_view bytes) {
    if (Seam()) {
        if (int e = FaultInjection::Check(FileOp::Write)) return Fail(-e);
        if (FaultInjection::Recording()) {
            RecordedOp op{FileOp::Write, PathOfFd(fd)};
            op.bytes = std::string(bytes);
            FaultInjection::Record(std::move(op));
        }
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -errno;
        }
        // No progress and no errno: reported as EIO, since looping on could spin forever.
        if (n == 0) return Fail(EIO);
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

int Fsync(int fd) {
    if (Seam()) {
        if (int e = FaultInjection::Check(FileOp::Fsync)) return Fail(-e);
        if (FaultInjection::Recording()) FaultInjection::Record({FileOp::Fsync, PathOfFd(fd)});
    }
    return ::fsync(fd) == 0 ? 0 : -errno;
}

int Close(int fd) {
    if (Seam()) {
        // The entry goes before the real close, because the number can be reused at once and a
        // later erase could drop another thread's new entry.
        std::lock_guard lock(FdMutex());
        FdPaths().erase(fd);
    }
    // The descriptor is released whatever close says; a failure means written data may be lost.
    const int r = ::close(fd);
    // Asked after the real close, so that an injected failure does not leak the descriptor.
    if (Seam())
        if (int e = FaultInjection::Check(FileOp::Close)) return Fail(-e);
    return r == 0 || errno == EINTR ? 0 : -errno;
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Seam()) {
        if (int e = FaultInjection::Check(FileOp::Rename)) return Fail(-e);
        if (FaultInjection::Recording()) {
            RecordedOp op{FileOp::Rename, from};
            op.target = to;
            FaultInjection::Record(std::move(op));
        }
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
}

int Unlink(const std::filesystem::path& path) {
    if (Seam()) {
        if (int e = FaultInjection::Check(FileOp::Unlink)) return Fail(-e);
        if (FaultInjection::Recording()) FaultInjection::Record({FileOp::Unlink, path});
    }
    return ::unlink(path.c_str()) == 0 ? 0 : -errno;
}

// Unlike Rename, this fails with EEXIST when the destination already exists.
int Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Seam()) {
        if (int e = FaultInjection::Check(FileOp::Link)) return Fail(-e);
        if (FaultInjection::Recording()) {
            RecordedOp op{FileOp::Link, from};
            op.target = to;
            FaultInjection::Record(std::move(op));
        }
    }
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
}

// Makes a rename or a new name in the folder durable, which syncing the file alone does not
// promise. It shares the Fsync count with files: syncing a file and then its folder adds 2.
int SyncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -errno;
    int r = 0;
    if (Seam()) {
        r = FaultInjection::Check(FileOp::Fsync);
        if (r == 0 && FaultInjection::Recording()) {
            RecordedOp op{FileOp::Fsync, dir};
            op.folder = true;
            FaultInjection::Record(std::move(op));
        }
    }
    if (r == 0 && ::fsync(fd) != 0) r = -errno;
    ::close(fd);
    return r;
}

// Opens the file anew by path, so it syncs whatever file bears that name now, perhaps a newer
// version than the one queued. A removed file gives -ENOENT, which the background sync takes as
// nothing to keep.
int SyncFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -errno;
    int r = 0;
    if (Seam()) {
        r = FaultInjection::Check(FileOp::Fsync);
        if (r == 0 && FaultInjection::Recording()) FaultInjection::Record({FileOp::Fsync, path});
    }
    if (r == 0 && ::fsync(fd) != 0) r = -errno;
    ::close(fd);
    return r;
}

std::string ReadResult::Reason() const {
    switch (status) {
        case ReadStatus::Ok:
            return "read";
        case ReadStatus::Missing:
        case ReadStatus::Unreadable:
            return std::strerror(error);
        case ReadStatus::NotRegular:
            return "not a regular file";
        case ReadStatus::TooLarge:
            return "larger than the game ever writes";
    }
    return {};
}

ReadResult ReadFile(const std::filesystem::path& path, const ReadOptions& options) {
    ReadResult out;
    if (Seam())
        if (int e = FaultInjection::Check(FileOp::Open)) {
            out.status = ReadStatus::Unreadable;
            out.error = -e;
            return out;
        }
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the type check below
    // then turns it away.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (options.followSymlinks ? 0 : O_NOFOLLOW);
    int fd;
    do
        fd = ::open(path.c_str(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        out.error = errno;
        out.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        return out;
    }
    struct stat st {};
    // Asks the descriptor, not the path, so the type and size belong to the file that is read even
    // if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        out.error = errno;
        out.status = ReadStatus::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        out.status = ReadStatus::NotRegular;
    } else if (static_cast<uint64_t>(st.st_size) > options.maxBytes) {
        out.status = ReadStatus::TooLarge;
    }
    if (out.status != ReadStatus::Ok) {
        ::close(fd);
        return out;
    }
    out.bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    for (;;) {
        // Also covers an empty file, where a zero-length read would look like the end. With
        // maxBytes 100 and a size of 40, the buffer grows to 101 once 40 bytes are in. A read of 0
        // then ends with 40 bytes; if the file grew past the limit, the 101st byte arrives and
        // proves it too large.
        if (done == out.bytes.size()) {
            // The file may have grown since fstat: read on, within the bound.
            if (out.bytes.size() >= options.maxBytes + 1) break;
            out.bytes.resize(std::min(options.maxBytes + 1, out.bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd, out.bytes.data() + done, out.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = errno;
            out.status = ReadStatus::Unreadable;
            break;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    // Cuts off the unused growth, and the tail when the file shrank after fstat.
    out.bytes.resize(done);
    if (out.status == ReadStatus::Ok && done > options.maxBytes) out.status = ReadStatus::TooLarge;
    // A failed read hands out no partial content.
    if (!out.ok()) out.bytes.clear();
    return out;
}

}  // namespace loam::fileops
