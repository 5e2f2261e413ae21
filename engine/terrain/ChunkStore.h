#pragma once
// The persisted chunks: one file per modified chunk, "chunk_<x>_<y>_<z>.bin", in one folder
// under the data directory.
//
// Durability: DurableWriter. Write returns once the new file has replaced the old one by
// rename: a kill of the process at any later moment loses nothing, a kill during the call
// leaves the old or the new file. The sync to the disk and the refresh of "<name>.bak" (the
// version known to be on the disk) run on the storage's background thread; a failure there is
// reported to StorageHealth.
//
// Reading: the file, then "<name>.bak", then "<name>.prev" (the previous version as older
// builds kept it). A damaged file is kept aside as "<name>.corrupt" (numbered, see Quarantine);
// a file of an older format is decoded and written again in the current one (the old file
// stays as the backup until the new one is on the disk); a file of a newer format is left
// untouched, its chunk uses the generated ground and is never written over this run.
// What is not a regular file, or is larger than any chunk file, is never read.
//
// Threads: all calls from the main thread, except that Write may also run on several threads at
// once for different chunks while no other call runs (the terrain's persist on its workers).
#include <filesystem>
#include <set>
#include <vector>

#include "engine/terrain/ChunkFile.h"

namespace loam::terrain {

class ChunkStore {
public:
    explicit ChunkStore(std::filesystem::path folder);
    ChunkStore(const ChunkStore&) = delete;
    ChunkStore& operator=(const ChunkStore&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path PathOf(ChunkCoord c) const;

    // Writes one chunk. False (logged, reported to StorageHealth) when the file cannot be
    // written or holds a newer game's chunk; the old file then stays.
    [[nodiscard]] bool Write(ChunkCoord c, const VoxelChunk& chunk);
    // Reads one chunk into `chunk`. Returns false, logging why, when there is no usable file
    // (`chunk` is then unchanged).
    [[nodiscard]] bool Read(ChunkCoord c, VoxelChunk& chunk);
    // Coordinates of every chunk with a file (or a kept backup).
    std::vector<ChunkCoord> List() const;
    // Removes every file of the store.
    void DeleteAll();
    // Waits until every written file has been synced to the disk.
    void Flush();

    // The largest chunk file read.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

private:
    std::filesystem::path folder_;
    std::set<ChunkCoord> newerOnDisk_;  // chunks whose file a newer game wrote: never written
};

}  // namespace loam::terrain
