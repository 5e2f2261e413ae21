// Writes the seed corpus of FuzzChunkFile: good chunk files of each storage shape (uniform,
// varied densities, painted textures) for chunk (1, -2, 3), and damaged ones a phone may leave:
// cut short, a flipped payload byte under a fixed-up checksum, a wrong chunk, a newer version,
// a uniform texture out of range under a valid checksum, garbage sizes.
//   MakeChunkSeeds <folder>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/terrain/ChunkFile.h"

using namespace loam::terrain;

namespace {

void Write(const std::filesystem::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Recomputes the trailing CRC so that a deliberate change reaches the decoder's later checks.
void FixCrc(std::vector<uint8_t>& b) {
    const uint32_t crc = ChunkFile::Crc32(b.data(), b.size() - 4);
    std::memcpy(b.data() + b.size() - 4, &crc, 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeChunkSeeds <folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const ChunkCoord coord{1, -2, 3};
    std::vector<uint8_t> b;

    VoxelChunk air;
    ChunkFile::Encode(coord, air, b);
    Write(dir, "good-uniform-air", b);
    {
        auto bad = b;  // uniform texture 255 with a valid checksum
        bad[21] = 255;
        FixCrc(bad);
        Write(dir, "bad-uniform-texture-255", bad);
        bad = b;
        bad[4] = static_cast<uint8_t>(kChunkFileVersion + 1);  // written by a newer game
        FixCrc(bad);
        Write(dir, "bad-newer-version", bad);
        bad = b;
        bad[8] = 9;  // another chunk's coordinates
        FixCrc(bad);
        Write(dir, "bad-wrong-chunk", bad);
        bad = b;
        bad[24] = 0xFF;  // absurd sizes
        bad[27] = 0x7F;
        FixCrc(bad);
        Write(dir, "bad-payload-size", bad);
    }

    VoxelChunk ground;
    int16_t* d = ground.MutableDensity();
    for (int i = 0; i < kChunkVoxels; ++i) {
        const int y = (i / kChunkSize) % kChunkSize;
        d[i] = static_cast<int16_t>((y - kChunkSize / 2) * 300 + (i % 7) * 11);
    }
    ground.RecountEmpty();
    ChunkFile::Encode(coord, ground, b);
    Write(dir, "good-ground", b);
    {
        auto cut = b;
        cut.resize(cut.size() / 2);
        Write(dir, "bad-cut-in-half", cut);
        cut.resize(31);
        Write(dir, "bad-cut-header", cut);
        auto flipped = b;
        flipped[40] ^= 0x5A;  // damage inside the compressed payload
        FixCrc(flipped);
        Write(dir, "bad-payload-byte", flipped);
        auto noCrc = b;
        noCrc[noCrc.size() - 1] ^= 1;
        Write(dir, "bad-checksum", noCrc);
    }

    uint8_t* t = ground.MutableTexture();
    for (int i = 0; i < kChunkVoxels; ++i)
        t[i] = static_cast<uint8_t>((i / 97) % 4);
    ChunkFile::Encode(coord, ground, b);
    Write(dir, "good-painted", b);
    // A texture plane entry out of range under a valid checksum cannot be made without re-encoding
    // the payload; the fuzzer reaches it from good-painted.
    Write(dir, "empty", {});
    return 0;
}
