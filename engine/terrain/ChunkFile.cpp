/*
 * Turns one voxel chunk into a self-contained byte buffer and back, without touching the disk.
 * Encode gathers the arrays the chunk has into a raw buffer, compresses it behind the header and
 * closes the file with a checksum. Decode picks the header size by version, and DecodeBody checks
 * the fields before it decompresses and rebuilds the voxels. The two sides must stay mirror
 * images: plane order, row restarts and flag bits written by one are assumed by the other. Scratch
 * buffers and zstd contexts are kept per thread, so several threads can encode at once.
 */
#include "engine/terrain/ChunkFile.h"

#include <zstd.h>

#include <array>
#include <cstring>

#include <fmt/format.h>

namespace loam::terrain {
namespace {

constexpr uint8_t kMagic[4] = {'L', 'T', 'C', 'K'};
constexpr size_t kHeaderSizeV1 = 32;
constexpr size_t kHeaderSize = 36;  // version 2: + chunk edge, texture layers, 2 reserved bytes
// The level can change without a new format version, because zstd decodes frames of all levels
// alike.
constexpr int kZstdLevel = 1;

void Put32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8), p[2] = static_cast<uint8_t>(v >> 16),
    p[3] = static_cast<uint8_t>(v >> 24);
}
// The casts come before the shifts because a uint8_t promotes to signed int, where a high byte
// shifted by 24 would reach the sign bit. A coordinate of -1 is stored as FF FF FF FF and becomes
// -1 again in the caller's int32_t cast.
uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Built on first use, which the language makes thread-safe. Entry i is byte i after eight shift
// steps, so Crc32 needs one lookup per byte instead of eight steps.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Keeps zstd's working memory for reuse from chunk to chunk. A context must not serve two threads
// at once, hence the thread_local instance in Contexts, freed when its thread ends.
struct ZstdContexts {
    ZSTD_CCtx* c = ZSTD_createCCtx();
    ZSTD_DCtx* d = ZSTD_createDCtx();
    ~ZstdContexts() {
        ZSTD_freeCCtx(c);
        ZSTD_freeDCtx(d);
    }
};
ZstdContexts& Contexts() {
    thread_local ZstdContexts contexts;
    return contexts;
}

}  // namespace

// The inversion on entry undoes the one on exit, so passing an earlier result as crc continues it
// over the next bytes. With size 0 the crc argument comes back unchanged.
uint32_t ChunkFile::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& t = CrcTable();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void ChunkFile::Encode(ChunkCoord coord, const VoxelChunk& chunk, std::vector<uint8_t>& out) {
    thread_local std::vector<uint8_t> raw;
    raw.clear();
    const int16_t* d = chunk.DensityData();
    const uint8_t* t = chunk.TextureData();
    // A null array means one value for the whole chunk: nothing goes into the payload, and the
    // header's uniform value is what Decode uses.
    if (d) {
        raw.resize(2 * kChunkVoxels);
        uint8_t* lo = raw.data();
        uint8_t* hi = raw.data() + kChunkVoxels;
        for (int r = 0; r < kChunkVoxels; r += kChunkSize) {
            lo[r] = static_cast<uint8_t>(d[r]);
            hi[r] = static_cast<uint8_t>(static_cast<uint16_t>(d[r]) >> 8);
            for (int x = 1; x < kChunkSize; ++x) {  // independent iterations: vectorised
                // Taken modulo 65536, so a large step between neighbours still round-trips. From
                // 100 to 90 the difference is -10, stored as FFF6: F6 in the low plane and FF in
                // the high one.
                const uint16_t delta = static_cast<uint16_t>(d[r + x] - d[r + x - 1]);
                lo[r + x] = static_cast<uint8_t>(delta);
                hi[r + x] = static_cast<uint8_t>(delta >> 8);
            }
        }
    }
    if (t) raw.insert(raw.end(), t, t + kChunkVoxels);

    out.assign(kHeaderSize, 0);
    std::memcpy(out.data(), kMagic, 4);
    out[32] = static_cast<uint8_t>(kChunkSize);
    out[33] = static_cast<uint8_t>(kTextureLayers);
    Put32(out.data() + 4, kChunkFileVersion);
    Put32(out.data() + 8, static_cast<uint32_t>(coord.x));
    Put32(out.data() + 12, static_cast<uint32_t>(coord.y));
    Put32(out.data() + 16, static_cast<uint32_t>(coord.z));
    out[20] = static_cast<uint8_t>((d ? 0 : 1) | (t ? 0 : 2));
    out[21] = chunk.UniformTexture();
    const uint16_t ud = static_cast<uint16_t>(chunk.UniformDensity());
    out[22] = static_cast<uint8_t>(ud), out[23] = static_cast<uint8_t>(ud >> 8);
    Put32(out.data() + 24, static_cast<uint32_t>(raw.size()));
    size_t compressed = 0;
    // With both arrays uniform there is no payload, and the file is 40 bytes: header and checksum.
    if (!raw.empty()) {
        out.resize(kHeaderSize + ZSTD_compressBound(raw.size()));
        compressed = ZSTD_compressCCtx(Contexts().c, out.data() + kHeaderSize, out.size() - kHeaderSize,
                                       raw.data(), raw.size(), kZstdLevel);
        if (ZSTD_isError(compressed)) compressed = 0;  // cannot happen with a bound-sized buffer
    }
    out.resize(kHeaderSize + compressed);
    // Has to be filled in before the checksum is computed, since that covers the header as well.
    Put32(out.data() + 28, static_cast<uint32_t>(compressed));
    const uint32_t crc = Crc32(out.data(), out.size());
    out.resize(out.size() + 4);
    Put32(out.data() + out.size() - 4, crc);
}

ChunkFileResult ChunkFile::Decode(const uint8_t* data, size_t size, ChunkCoord expected, VoxelChunk& chunk) {
    if (size < 8 || std::memcmp(data, kMagic, 4) != 0)
        return {ChunkFileStatus::Damaged, "not a terrain chunk file"};
    const uint32_t version = Get32(data + 4);
    ChunkFileResult r;
    switch (version) {
        case 1:  // no layout fields: the edge and layers it was written with were 32 and 4
            r = DecodeBody(data, size, kHeaderSizeV1, expected, chunk);
            break;
        case 2:
            // Comes before the layout bytes are read: up to here just 8 bytes are known to exist.
            if (size < kHeaderSize + 4) {
                r = {ChunkFileStatus::Damaged, "truncated or too long"};
            } else if (data[32] != kChunkSize || data[33] != kTextureLayers) {
                r = {ChunkFileStatus::Damaged,
                     fmt::format("chunk edge {0} and {1} texture layers, this game's {2} and {3}", data[32],
                                 data[33], kChunkSize, kTextureLayers)};
            } else {
                r = DecodeBody(data, size, kHeaderSize, expected, chunk);
            }
            break;
        default:
            if (version > kChunkFileVersion)
                r = {ChunkFileStatus::NewerVersion,
                     fmt::format("format version {0}, newer than this game's {1}", version,
                                 kChunkFileVersion)};
            else
                r = {ChunkFileStatus::Damaged, fmt::format("format version {0} does not exist", version)};
    }
    // Set last because the branches above replace the whole result. needsMigration compares this
    // number, so without it a current file would look like an old one.
    r.version = version;
    return r;
}

ChunkFileResult ChunkFile::DecodeBody(const uint8_t* data, size_t size, size_t headerSize,
                                      ChunkCoord expected, VoxelChunk& chunk) {
    if (size < headerSize + 4) return {ChunkFileStatus::Damaged, "truncated or too long"};
    const uint32_t rawSize = Get32(data + 24), compressed = Get32(data + 28);
    // An exact match rejects missing and surplus bytes alike, and makes compressed the true length
    // of the payload handed to zstd.
    if (size != headerSize + compressed + 4) return {ChunkFileStatus::Damaged, "truncated or too long"};
    // Checked before the coordinates, so that a flipped bit in them is reported as damage and not
    // as another chunk's file.
    if (Crc32(data, size - 4) != Get32(data + size - 4))
        return {ChunkFileStatus::Damaged, "checksum mismatch"};
    const ChunkCoord coord{static_cast<int32_t>(Get32(data + 8)), static_cast<int32_t>(Get32(data + 12)),
                           static_cast<int32_t>(Get32(data + 16))};
    if (coord != expected) return {ChunkFileStatus::WrongChunk, "file holds another chunk"};
    const uint8_t flags = data[20];
    const bool hasDensity = !(flags & 1), hasTexture = !(flags & 2);
    // Derived from the flags, not taken from the file, so the buffer below is at most 3 *
    // kChunkVoxels bytes whatever rawSize claims.
    const size_t expectedRaw = (hasDensity ? 2 * kChunkVoxels : 0) + (hasTexture ? kChunkVoxels : 0);
    if (rawSize != expectedRaw) return {ChunkFileStatus::Damaged, "payload size does not match its flags"};
    if (data[21] >= kTextureLayers) return {ChunkFileStatus::Damaged, "texture index out of range"};

    thread_local std::vector<uint8_t> raw;
    raw.resize(rawSize);
    if (rawSize > 0) {
        const size_t n =
            ZSTD_decompressDCtx(Contexts().d, raw.data(), raw.size(), data + headerSize, compressed);
        if (ZSTD_isError(n) || n != rawSize) return {ChunkFileStatus::Damaged, "payload does not decompress"};
    }
    // Built apart from the caller's chunk, because a bad texture value can still end the decoding
    // halfway.
    VoxelChunk result;
    result.SetUniformTexture(data[21]);
    result.SetUniformDensity(static_cast<int16_t>(static_cast<uint16_t>(data[22] | data[23] << 8)));
    size_t at = 0;
    if (hasDensity) {
        int16_t* d = result.MutableDensity();
        const uint8_t* lo = raw.data();
        const uint8_t* hi = raw.data() + kChunkVoxels;
        for (int r = 0; r < kChunkVoxels; r += kChunkSize) {
            // Restarts at 0 in each row, since Encode stores a row's first density whole and not
            // as a difference.
            uint16_t prev = 0;
            for (int x = 0; x < kChunkSize; ++x) {
                // The 16-bit wrap undoes the one in Encode: 100 + FFF6 is 1005A, cut to 005A,
                // which is 90.
                prev = static_cast<uint16_t>(prev + (lo[r + x] | hi[r + x] << 8));
                d[r + x] = static_cast<int16_t>(prev);
            }
        }
        // Textures follow both density planes; with uniform densities they start at 0 instead.
        at = 2 * kChunkVoxels;
    }
    if (hasTexture) {
        uint8_t* t = result.MutableTexture();
        for (int i = 0; i < kChunkVoxels; ++i) {
            const uint8_t v = raw[at + i];
            if (v >= kTextureLayers) return {ChunkFileStatus::Damaged, "texture index out of range"};
            t[i] = v;
        }
    }
    result.RecountEmpty();
    // Not part of the file, so it is carried over from the caller's chunk before the move
    // overwrites it.
    result.lastSavedVolume = chunk.lastSavedVolume;
    chunk = std::move(result);
    return {};
}

}  // namespace loam::terrain
