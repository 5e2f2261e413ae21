#pragma once
// The binary form of one persisted chunk:
//
//   offset size  field
//   0      4     magic "LTCK"
//   4      4     format version (kChunkFileVersion)
//   8      12    chunk coordinates x, y, z (int32)
//   20     1     flags: bit 0 densities uniform, bit 1 textures uniform
//   21     1     uniform texture
//   22     2     uniform density (int16)
//   24     4     payload size before compression
//   28     4     payload size after compression
//   32     1     chunk edge in voxels (kChunkSize)
//   33     1     texture layers (kTextureLayers)
//   34     2     reserved, 0
//   36     n     payload, zstd: densities as x-row differences split into low and high byte
//                planes (smooth fields compress several times better), then textures
//   36+n   4     CRC-32 of every byte before it
//
// All integers little-endian. Released versions:
//   1  the layout above without bytes 32-35 (payload at 32); edge 32, 4 texture layers.
//   2  the chunk edge and texture layer count in the header, so that a later change of either
//      is refused by name instead of read as a damaged payload.
// A file of a newer version is refused untouched; every older one keeps its decoder and is
// migrated on load (ChunkStore).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/VoxelChunk.h"

namespace loam::terrain {

inline constexpr uint32_t kChunkFileVersion = 2;

// Damaged: the bytes are not a chunk file of a known version (cut short, checksum, values out of
// range). NewerVersion: written by a newer game; the caller keeps the file untouched.
enum class ChunkFileStatus { Ok, Damaged, NewerVersion, WrongChunk };

struct ChunkFileResult {
    ChunkFileStatus status = ChunkFileStatus::Ok;
    std::string reason;    // for the log when not Ok
    uint32_t version = 0;  // the file's format version (when it could be read)
    bool ok() const { return status == ChunkFileStatus::Ok; }
    // Read from an older format: the caller writes it again in the current one.
    bool needsMigration() const { return ok() && version < kChunkFileVersion; }
};

class ChunkFile {
public:
    // Appends the file bytes of `chunk` to `out` (cleared first).
    static void Encode(ChunkCoord coord, const VoxelChunk& chunk, std::vector<uint8_t>& out);
    // Fills `chunk` from file bytes of any released format version (one decoder each); on
    // failure `chunk` is left unchanged. Takes any bytes (damaged, hostile): never reads past
    // `size`, never allocates more than one chunk.
    [[nodiscard]] static ChunkFileResult Decode(const uint8_t* data, size_t size, ChunkCoord expected,
                                                VoxelChunk& chunk);
    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

private:
    // Versions 1 and 2 share the body after their header.
    static ChunkFileResult DecodeBody(const uint8_t* data, size_t size, size_t headerSize,
                                      ChunkCoord expected, VoxelChunk& chunk);
};

}  // namespace loam::terrain
