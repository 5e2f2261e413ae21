#include "engine/terrain/ChunkStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace loam::terrain {
namespace fs = std::filesystem;
namespace {

bool WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0;
}

bool ReadAll(const fs::path& path, std::vector<uint8_t>& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.clear();
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof(buf));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

void SyncPath(const fs::path& path, bool directory) {
    int fd = ::open(path.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path WithSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

}  // namespace

ChunkStore::ChunkStore(fs::path folder) : folder_(std::move(folder)) {
    syncThread_ = std::thread([this] { SyncLoop(); });
}

ChunkStore::~ChunkStore() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    syncThread_.join();
}

fs::path ChunkStore::PathOf(ChunkCoord c) const {
    return folder_ / fmt::format("chunk_{0}_{1}_{2}.bin", c.x, c.y, c.z);
}

bool ChunkStore::Write(ChunkCoord c, const VoxelChunk& chunk) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    ChunkFile::Encode(c, chunk, buffer_);
    const fs::path path = PathOf(c);
    const fs::path tmp = WithSuffix(path, ".tmp");
    if (!WriteAll(tmp, buffer_)) {
        Log::Error("Terrain chunk file {0} could not be written: {1}", tmp.string(), std::strerror(errno));
        return false;
    }
    bool keepPrevious;
    {
        std::lock_guard lock(mutex_);
        keepPrevious = unsynced_.count(c) == 0;
    }
    if (keepPrevious && fs::exists(path, ec)) {
        // The current file is on the disk: keep it as the previous version until the new one is.
        const fs::path prev = WithSuffix(path, ".prev");
        const fs::path prevTmp = WithSuffix(path, ".prev.tmp");
        fs::remove(prevTmp, ec);
        if (::link(path.c_str(), prevTmp.c_str()) == 0) ::rename(prevTmp.c_str(), prev.c_str());
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("Terrain chunk file {0} could not be replaced: {1}", path.string(), std::strerror(errno));
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        ++unsynced_[c];
        toSync_.push_back(c);
    }
    wake_.notify_one();
    return true;
}

bool ChunkStore::Read(ChunkCoord c, VoxelChunk& chunk) {
    const fs::path path = PathOf(c);
    std::error_code ec;
    auto tryFile = [&](const fs::path& p, bool setAsideIfDamaged) -> bool {
        if (!ReadAll(p, buffer_)) return false;
        ChunkFileResult r = ChunkFile::Decode(buffer_.data(), buffer_.size(), c, chunk);
        if (r.ok()) return true;
        if (r.status == ChunkFileStatus::OtherVersion) {
            Log::Warning("Terrain chunk file {0} is ignored: {1}; the generated ground is used", p.string(),
                         r.reason);
        } else {
            Log::Error("Terrain chunk file {0} is damaged ({1}) and is ignored", p.string(), r.reason);
            if (setAsideIfDamaged) fs::rename(p, WithSuffix(p, ".corrupt"), ec);
        }
        return false;
    };
    if (tryFile(path, true)) return true;
    const fs::path prev = WithSuffix(path, ".prev");
    if (fs::exists(prev, ec) && tryFile(prev, false)) {
        Log::Warning("Terrain chunk {0} {1} {2} restored from its previous version", c.x, c.y, c.z);
        return true;
    }
    return false;
}

std::vector<ChunkCoord> ChunkStore::List() const {
    std::set<ChunkCoord> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        ChunkCoord c;
        int consumed = 0;
        if (std::sscanf(name.c_str(), "chunk_%d_%d_%d.bin%n", &c.x, &c.y, &c.z, &consumed) == 3) {
            const std::string rest = name.substr(static_cast<size_t>(consumed));
            if (rest.empty() || rest == ".prev") found.insert(c);
        }
    }
    return {found.begin(), found.end()};
}

void ChunkStore::DeleteAll() {
    Flush();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("chunk_", 0) == 0) fs::remove(entry.path(), ec);
    }
    SyncPath(folder_, true);
}

void ChunkStore::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return toSync_.empty() && !syncing_; });
}

void ChunkStore::SyncLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !toSync_.empty(); });
        if (toSync_.empty() && stop_) return;
        std::vector<ChunkCoord> batch(toSync_.begin(), toSync_.end());
        toSync_.clear();
        syncing_ = true;
        lock.unlock();
        for (ChunkCoord c : batch)
            SyncPath(PathOf(c), false);
        SyncPath(folder_, true);
        lock.lock();
        for (ChunkCoord c : batch)
            if (--unsynced_[c] <= 0) unsynced_.erase(c);
        syncing_ = false;
        if (toSync_.empty()) idle_.notify_all();
    }
}

}  // namespace loam::terrain
