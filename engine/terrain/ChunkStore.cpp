/*
 * Keeps chunks as files in one folder and recovers what it can when a file is missing, damaged or
 * in another format. Write encodes a chunk and hands the bytes to DurableWriter; Read decodes the
 * main file and falls back to the older copies, writing the chunk again after a migration or a
 * restore. Both share newerOnDisk_: Read adds chunks whose file has a newer format, and Write
 * refuses those until DeleteAll clears the set.
 */
#include "engine/terrain/ChunkStore.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/DurableWriter.h"
#include "engine/storage/FileOps.h"
#include "engine/storage/Quarantine.h"

namespace loam::terrain {
namespace fs = std::filesystem;
namespace {

// Appends to the full name, where replace_extension would drop the ".bin": the backup of
// chunk_0_0_0.bin is chunk_0_0_0.bin.bak.
fs::path WithSuffix(const fs::path& p, const char* suffix) {
    return fs::path(p.string() + suffix);
}

// One good version of each chunk file is kept ("<name>.bak").
constexpr BackupPolicy kChunkBackups{1, std::chrono::seconds(0)};

}  // namespace

ChunkStore::ChunkStore(fs::path folder) : folder_(std::move(folder)) {
    // Temporary files of writes cut short by a kill: never a chunk's content.
    std::error_code ec;
    // A folder that does not exist yet sets ec and gives an empty loop, so a first run needs no
    // special case.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("chunk_", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
            (void)fileops::Unlink(entry.path());
    }
}

// List parses this same pattern, so the two must change together. Negative coordinates keep their
// sign, as in chunk_-1_0_2.bin.
fs::path ChunkStore::PathOf(ChunkCoord c) const {
    return folder_ / fmt::format("chunk_{0}_{1}_{2}.bin", c.x, c.y, c.z);
}

bool ChunkStore::Write(ChunkCoord c, const VoxelChunk& chunk) {
    // The set is just looked up here, which lets several Writes run at once; Read inserts into it
    // and so must not overlap them.
    if (newerOnDisk_.count(c)) return false;  // logged when it was read
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::vector<uint8_t> bytes;
    ChunkFile::Encode(c, chunk, bytes);
    const fs::path path = PathOf(c);
    const WriteResult r = DurableWriter::Replace(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kChunkBackups);
    if (!r) {
        Log::Error("Terrain chunk file {0} could not be written: {1}", path.string(), std::strerror(r.error));
        return false;
    }
    return true;
}

bool ChunkStore::Read(ChunkCoord c, VoxelChunk& chunk) {
    const fs::path path = PathOf(c);
    fileops::ReadOptions options;
    options.maxBytes = kMaxFileBytes;
    // The decoded result of `p`, or why not. Sets aside what is damaged when `setAside`.
    auto tryFile = [&](const fs::path& p, bool setAside, ChunkFileResult& result) -> bool {
        fileops::ReadResult read = fileops::ReadFile(p, options);
        // Silent, since a chunk that was never saved has no file.
        if (read.status == fileops::ReadStatus::Missing) return false;
        if (!read.ok()) {
            Log::Error("Terrain chunk file {0} cannot be read ({1}) and is ignored", p.string(),
                       read.Reason());
            if (setAside) (void)Quarantine::SetAside(p);
            return false;
        }
        // Passing c catches a file stored under another chunk's name; that WrongChunk result takes
        // the same path as damage below.
        result = ChunkFile::Decode(reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size(), c,
                                   chunk);
        if (result.ok()) return true;
        if (result.status == ChunkFileStatus::NewerVersion) {
            Log::Error(
                "Terrain chunk file {0} was written by a newer version of the game ({1}); it is kept "
                "untouched and the generated ground is used",
                p.string(), result.reason);
            newerOnDisk_.insert(c);
        } else {
            Log::Error("Terrain chunk file {0} is damaged ({1}) and is ignored", p.string(), result.reason);
            if (setAside) (void)Quarantine::SetAside(p);
        }
        return false;
    };
    ChunkFileResult result;
    if (tryFile(path, true, result)) {
        if (result.needsMigration()) {
            // The old file becomes the backup (it is on the disk) until the new one is.
            const fs::path bak = DurableWriter::BackupPath(path), bakTmp = WithSuffix(bak, ".tmp");
            (void)fileops::Unlink(bakTmp);
            // The existing backup is replaced by the rename alone, and not at all when the link
            // fails.
            if (fileops::Link(path, bakTmp) == 0) (void)fileops::Rename(bakTmp, bak);
            if (Write(c, chunk))
                Log::Info("Terrain chunk file {0} updated from format version {1} to {2}", path.string(),
                          result.version, kChunkFileVersion);
        }
        // True even if the rewrite failed: the chunk is already decoded, and the old file is
        // migrated at a later Read.
        return true;
    }
    // Stops before the backups, so that older content does not stand in for a chunk a newer game
    // has saved.
    if (newerOnDisk_.count(c)) return false;
    // Also reached when the main file is missing, so a lone backup brings its chunk back. These
    // copies are not set aside when damaged.
    for (const char* suffix : {".bak", ".prev"}) {
        const fs::path older = WithSuffix(path, suffix);
        if (!tryFile(older, false, result)) {
            if (newerOnDisk_.count(c)) return false;
            continue;
        }
        Log::Warning("Terrain chunk {0} {1} {2} restored from its previous version", c.x, c.y, c.z);
        (void)Write(c, chunk);  // back in place, in the current format (a failure is logged)
        return true;
    }
    return false;
}

std::vector<ChunkCoord> ChunkStore::List() const {
    // A chunk with both a main file and a backup is found twice; the set keeps one and sorts the
    // result by x, y, z.
    std::set<ChunkCoord> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        ChunkCoord c;
        int consumed = 0;
        // %n is not counted in the return value and stays unset if ".bin" does not match. For
        // chunk_1_2_3.txt the result is 3 but consumed is 0, so rest is the whole name and is
        // rejected.
        if (std::sscanf(name.c_str(), "chunk_%d_%d_%d.bin%n", &c.x, &c.y, &c.z, &consumed) == 3) {
            const std::string rest = name.substr(static_cast<size_t>(consumed));
            if (rest.empty() || rest == ".bak" || rest == ".prev") found.insert(c);
        }
    }
    return {found.begin(), found.end()};
}

void ChunkStore::DeleteAll() {
    // Waits for the background work first, which could otherwise put a backup back after its
    // deletion.
    Flush();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        // Matches more than List does: set-aside and temporary files go too, while files without
        // the prefix stay.
        if (name.rfind("chunk_", 0) == 0) fs::remove(entry.path(), ec);
    }
    (void)fileops::SyncFolder(folder_);
    // The newer files were among those removed, so their chunks may be written again.
    newerOnDisk_.clear();
}

void ChunkStore::Flush() {
    DurableWriter::Flush();
}

}  // namespace loam::terrain
