// Fuzz target: a terrain chunk file from outside bytes (ChunkFile::Decode). A chunk that decodes
// must leave a failed decode's target untouched, and must encode and decode back to the same
// voxels.
#include "engine/terrain/ChunkFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace loam::terrain;

namespace {

bool SameVoxels(const VoxelChunk& a, const VoxelChunk& b) {
    std::vector<uint8_t> ea, eb;
    ChunkFile::Encode({0, 0, 0}, a, ea);
    ChunkFile::Encode({0, 0, 0}, b, eb);
    return ea == eb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loam::fuzz::QuietLog();
    // The seeds are written for chunk (1, -2, 3); other coordinates must be refused as WrongChunk.
    const ChunkCoord expected{1, -2, 3};
    VoxelChunk chunk;
    const VoxelChunk untouched;
    const ChunkFileResult result = ChunkFile::Decode(data, size, expected, chunk);
    if (!result.ok()) {
        if (!SameVoxels(chunk, untouched)) loam::fuzz::Fail("a refused chunk file changed the chunk");
        return 0;
    }
    std::vector<uint8_t> encoded;
    ChunkFile::Encode(expected, chunk, encoded);
    VoxelChunk again;
    if (!ChunkFile::Decode(encoded.data(), encoded.size(), expected, again).ok())
        loam::fuzz::Fail("a decoded chunk did not decode after encoding");
    if (!SameVoxels(chunk, again)) loam::fuzz::Fail("a chunk changed on its way through encode and decode");
    return 0;
}
