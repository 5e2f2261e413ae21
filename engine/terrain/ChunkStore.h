#pragma once
// The persisted chunks: one file per modified chunk, "chunk_<x>_<y>_<z>.bin", in one folder
// under the data directory.
//
// Durability. Write returns once the new file has replaced the old one by rename: a kill of the
// process at any later moment loses nothing, a kill during the call leaves the old or the new
// file. The flush to the disk (fsync of the file and the folder) runs on a background thread;
// until it has, the previous flushed version is kept as "<name>.prev" (a hard link made before
// the replace), so a power cut leaves either a good file or, if the new one is damaged, the
// previous good one. Reading falls back to ".prev" when the file is damaged; a damaged file is
// kept aside as "<name>.corrupt".
//
// Threads: all calls from the main thread.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/terrain/ChunkFile.h"

namespace loam::terrain {

class ChunkStore {
public:
    explicit ChunkStore(std::filesystem::path folder);
    ~ChunkStore();
    ChunkStore(const ChunkStore&) = delete;
    ChunkStore& operator=(const ChunkStore&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path PathOf(ChunkCoord c) const;

    // Writes one chunk. Returns false (and logs) when the file cannot be written.
    bool Write(ChunkCoord c, const VoxelChunk& chunk);
    // Reads one chunk into `chunk`. Returns false, logging why, when there is no usable file
    // (`chunk` is then unchanged).
    bool Read(ChunkCoord c, VoxelChunk& chunk);
    // Coordinates of every chunk with a file (or a kept previous version).
    std::vector<ChunkCoord> List() const;
    // Removes every file of the store.
    void DeleteAll();
    // Waits until every written file has been flushed to the disk.
    void Flush();

private:
    void SyncLoop();

    std::filesystem::path folder_;
    std::vector<uint8_t> buffer_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<ChunkCoord> toSync_;
    std::map<ChunkCoord, int> unsynced_;  // writes not yet flushed, per chunk: keep its ".prev"
    bool syncing_ = false;
    bool stop_ = false;
    std::thread syncThread_;
};

}  // namespace loam::terrain
