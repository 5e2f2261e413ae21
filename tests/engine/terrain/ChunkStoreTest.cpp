// The chunk files and their store: round trips, damaged and odd files, failing disks.
#include "engine/terrain/ChunkStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/FaultInjection.h"
#include "engine/storage/Quarantine.h"
#include "engine/storage/StorageHealth.h"
#include "engine/terrain/ChunkFile.h"
#include "tests/engine/storage/PowerCutModel.h"
#include "tests/support/EngineTest.h"

namespace loam::terrain {
namespace {
namespace fs = std::filesystem;

// Level and text must match on the same captured line; a line with the right text at another level
// does not count.
bool Logged(std::string_view part, LogLevel level) {
    for (const LogLine& l : Log::Captured())
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}

// Stricter than comparing values: a chunk stored as uniform and one with the same values spelled
// out per voxel count as different, so a round trip must also keep the compact form.
bool SameVoxels(const VoxelChunk& a, const VoxelChunk& b) {
    if (a.IsDensityUniform() != b.IsDensityUniform() || a.IsTextureUniform() != b.IsTextureUniform())
        return false;
    for (int i = 0; i < kChunkVoxels; ++i)
        if (a.Density(i) != b.Density(i) || a.Texture(i) != b.Texture(i)) return false;
    // The empty count is compared as well, so chunks built by hand need RecountEmpty before they
    // are passed in.
    return a.EmptyCount() == b.EmptyCount();
}

// The chunk kinds a world holds: seeded, so every run tests the same bytes.
VoxelChunk MakeChunk(const std::string& kind, uint32_t seed) {
    // The standard fixes the output of mt19937 for a given seed, so the bytes are the same on each
    // platform too.
    std::mt19937 rng(seed);
    VoxelChunk c;
    if (kind == "uniform solid") {
        c.SetUniformDensity(-256);
        c.SetUniformTexture(2);
    } else if (kind == "uniform air") {
        c.SetUniformDensity(256);
    } else if (kind == "random") {
        int16_t* d = c.MutableDensity();
        uint8_t* t = c.MutableTexture();
        // Density is drawn before texture for each voxel; swapping the two draws would change the
        // bytes that a seed stands for.
        for (int i = 0; i < kChunkVoxels; ++i) {
            d[i] = static_cast<int16_t>(rng());  // the whole range, extremes included
            t[i] = static_cast<uint8_t>(rng() % kTextureLayers);
        }
    } else if (kind == "half-uniform density") {
        c.SetUniformDensity(-100);
        uint8_t* t = c.MutableTexture();
        // Runs of 97 voxels share a layer: voxels 0 to 96 get layer 0, 97 to 193 get layer 1, and
        // the remainder wraps the index back into range.
        for (int i = 0; i < kChunkVoxels; ++i)
            t[i] = static_cast<uint8_t>((i / 97) % kTextureLayers);
    } else if (kind == "half-uniform texture") {
        c.SetUniformTexture(3);
        int16_t* d = c.MutableDensity();
        // A ramp along x with a little noise: x = 0 gives -256 to -252, and x = 16 gives 0 to 4.
        for (int i = 0; i < kChunkVoxels; ++i)
            d[i] = static_cast<int16_t>((i % kChunkSize) * 16 - 256 + static_cast<int>(rng() % 5));
    }
    // Writes through the raw density pointer cannot update the count, so it is worked out once at
    // the end, for all kinds. An unknown kind also arrives here, as an otherwise untouched chunk.
    c.RecountEmpty();
    return c;
}

// These must match the strings in MakeChunk exactly; a misspelt one would quietly test a default
// chunk.
const char* const kKinds[] = {"uniform solid", "uniform air", "random", "half-uniform density",
                              "half-uniform texture"};

TEST(ChunkFileTest, EveryKindOfChunkRoundTripsExactly) {
    for (const char* kind : kKinds)
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(kind) + " seed " + std::to_string(seed));
            const VoxelChunk chunk = MakeChunk(kind, seed);
            // One coordinate is negative, so the sign has to survive the encoding as well.
            const ChunkCoord at{3, -1, 7};
            std::vector<uint8_t> bytes;
            ChunkFile::Encode(at, chunk, bytes);
            VoxelChunk back;
            const ChunkFileResult r = ChunkFile::Decode(bytes.data(), bytes.size(), at, back);
            ASSERT_TRUE(r.ok()) << r.reason;
            // What Encode writes is already in the current format, so reading it back must not ask
            // for a rewrite.
            EXPECT_FALSE(r.needsMigration());
            EXPECT_TRUE(SameVoxels(chunk, back));
        }
}

// Bytes of a valid file whose header byte `at` is set to `value` (the checksum made to match).
std::vector<uint8_t> WithHeaderByte(const VoxelChunk& chunk, size_t at, uint8_t value) {
    std::vector<uint8_t> bytes;
    ChunkFile::Encode({0, 0, 0}, chunk, bytes);
    bytes[at] = value;
    // The last four bytes hold the checksum of everything before them. Without a new one, Decode
    // could refuse the file for its checksum and never reach the check under test.
    const uint32_t crc = ChunkFile::Crc32(bytes.data(), bytes.size() - 4);
    // Lowest byte first: a checksum of 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return bytes;
}

TEST(ChunkFileTest, TextureIndicesOutOfRangeAreRefusedUniformOrPerVoxel) {
    VoxelChunk perVoxel = MakeChunk("half-uniform density", 1);
    // One bad voxel among good ones. Encode still produces a file with a matching checksum, so the
    // refusal has to come from Decode's range check.
    perVoxel.MutableTexture()[100] = 255;
    std::vector<uint8_t> perVoxelBytes;
    ChunkFile::Encode({0, 0, 0}, perVoxel, perVoxelBytes);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Byte 21 of the header is the uniform texture index. Valid layers run from 0 to
    // kTextureLayers - 1, so kTextureLayers itself is the smallest value to refuse.
    const Case cases[] = {
        {"uniform 255", WithHeaderByte(MakeChunk("uniform solid", 1), 21, 255)},
        {"uniform one past the last layer",
         WithHeaderByte(MakeChunk("uniform solid", 1), 21, kTextureLayers)},
        {"per-voxel 255", perVoxelBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target starts as air while the files hold solid ground, so even a partly applied
        // decode would show in the comparison below.
        VoxelChunk target = MakeChunk("uniform air", 1);
        const ChunkFileResult r = ChunkFile::Decode(c.bytes.data(), c.bytes.size(), {0, 0, 0}, target);
        EXPECT_EQ(r.status, ChunkFileStatus::Damaged);
        EXPECT_EQ(r.reason, "texture index out of range");
        EXPECT_TRUE(SameVoxels(target, MakeChunk("uniform air", 1))) << "left unchanged";
    }
}

TEST(ChunkFileTest, EveryTruncationAndEveryFlippedByteIsRefusedWithoutReadingPastTheEnd) {
    std::vector<uint8_t> bytes;
    ChunkFile::Encode({1, 2, 3}, MakeChunk("half-uniform texture", 4), bytes);
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A separate buffer of n bytes, not just a smaller length passed with the full one, so
        // that a memory checker can notice a read beyond the cut. The first round passes an empty
        // buffer.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        VoxelChunk c;
        EXPECT_FALSE(ChunkFile::Decode(cut.data(), cut.size(), {1, 2, 3}, c).ok()) << n << " bytes";
    }
    // Steps through bytes 0, 7, 14 and so on, which samples header and voxel data while keeping
    // the run short.
    for (size_t at = 0; at < bytes.size(); at += 7) {
        std::vector<uint8_t> flipped = bytes;
        // XOR with a non-zero mask changes the byte whatever its value was, so no round tests an
        // intact file.
        flipped[at] ^= 0x10;
        VoxelChunk c;
        EXPECT_FALSE(ChunkFile::Decode(flipped.data(), flipped.size(), {1, 2, 3}, c).ok()) << "byte " << at;
    }
}

class ChunkStoreTest : public test::EngineTest {
protected:
    void TearDown() override {
        // Faults are cleared before the base class shuts down, so that an armed one cannot hit the
        // engine's own file calls.
        FaultInjection::Clear();
        test::EngineTest::TearDown();
    }
    fs::path Folder() const { return dataDir / "terrain"; }
};

TEST_F(ChunkStoreTest, WhatIsNotARegularFileIsNeverReadAndTheBackupIsUsed) {
    const VoxelChunk good = MakeChunk("random", 9);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below can capture nothing and get all they need
        // from the path.
        void (*make)(const fs::path&);
        const char* reason;
    };
    // Opening a FIFO that has no writer can block, and /dev/zero never ends, so a store that
    // simply read these would hang here. The symlink's message is the system's text for ELOOP, so
    // the link itself is refused and not followed.
    const Case cases[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "(not a regular file)"},
        {"symlink to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "(Too many levels of symbolic links)"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "(not a regular file)"},
        {"too large", [](const fs::path& p) { fs::resize_file(p, ChunkStore::kMaxFileBytes + 1); },
         "(larger than the game ever writes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        fs::remove_all(Folder());
        ChunkStore store(Folder());
        ASSERT_TRUE(store.Write({0, 0, 0}, good));
        // The backup is what the read below must fall back on, so pending work is finished before
        // the main file is spoiled.
        store.Flush();
        const fs::path path = store.PathOf({0, 0, 0});
        // The oversized case grows the existing file to one byte over the limit, so it needs the
        // file left in place; the others need the name free.
        if (std::string(c.name) != "too large") fs::remove(path);
        c.make(path);
        VoxelChunk read;
        ASSERT_TRUE(store.Read({0, 0, 0}, read));
        EXPECT_TRUE(SameVoxels(read, good));
        EXPECT_TRUE(Logged(std::string("cannot be read ") + c.reason, LogLevel::Error));
        // symlink_status looks at the quarantined entry itself; plain exists would follow the link
        // and answer for the device.
        EXPECT_TRUE(fs::exists(fs::symlink_status(Quarantine::PathOf(path))));
    }
}

TEST_F(ChunkStoreTest, AFailedWriteLeavesTheOldFileNoTemporaryFileAndIsReported) {
    const VoxelChunk first = MakeChunk("random", 1), second = MakeChunk("random", 2);
    // Each of the three calls fails in its own round, with an empty folder and a first version
    // already written.
    for (FileOp op : {FileOp::Open, FileOp::Write, FileOp::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        Restart();
        fs::remove_all(Folder());
        ChunkStore store(Folder());
        ASSERT_TRUE(store.Write({1, 0, 0}, first));
        // Background work has to be over before the fault is armed, or it could use up the single
        // failure meant for the second write.
        store.Flush();
        FaultInjection::FailNth(op, 1, ENOSPC);
        EXPECT_FALSE(store.Write({1, 0, 0}, second));
        // Cleared before reading, because Read opens files too and a fault still armed could hit
        // it.
        FaultInjection::Clear();
        // Only the last extension is compared, so the temporary file of a backup, ending in
        // .bak.tmp, would be caught as well.
        for (const auto& e : fs::directory_iterator(Folder()))
            EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        VoxelChunk read;
        ASSERT_TRUE(store.Read({1, 0, 0}, read));
        EXPECT_TRUE(SameVoxels(read, first));
        // An assertion, because the next line dereferences the optional.
        ASSERT_TRUE(StorageHealth::FirstFailure().has_value());
        EXPECT_EQ(StorageHealth::FirstFailure()->path, store.PathOf({1, 0, 0}));
        // The same store object is used again, so one failed write must not leave it refusing
        // later ones.
        EXPECT_TRUE(store.Write({1, 0, 0}, second)) << "works again once the disk has room";
    }
}

TEST_F(ChunkStoreTest, TemporaryFilesOfAnInterruptedWriteAreRemovedAtStart) {
    fs::create_directories(Folder());
    // The unnamed stream is destroyed at the end of the statement, so the file exists and is
    // closed before the store starts.
    std::ofstream(Folder() / "chunk_0_0_0.bin.tmp") << "";
    std::ofstream(Folder() / "chunk_0_0_0.bin.bak.tmp") << "";
    // Construction alone must do the clean-up; no read, write or flush comes before the checks.
    ChunkStore store(Folder());
    EXPECT_FALSE(fs::exists(Folder() / "chunk_0_0_0.bin.tmp"));
    EXPECT_FALSE(fs::exists(Folder() / "chunk_0_0_0.bin.bak.tmp"));
    EXPECT_TRUE(store.List().empty());
}

// --- Files of earlier releases ---

// The chunks of tests/fixtures/chunks/v1, written by the first release: what each must load as.
struct Fixture {
    const char* name;
    // Has to agree with the numbers in the name, as chunk_1_0_2.bin goes with {1, 0, 2}: the file
    // is copied by name but read by coordinate.
    ChunkCoord at;
    VoxelChunk (*expected)();
};
const Fixture kFixturesV1[] = {
    {"chunk_0_0_0.bin",
     {0, 0, 0},
     [] {
         VoxelChunk c;
         c.SetUniformDensity(-256);
         c.SetUniformTexture(3);
         c.RecountEmpty();
         return c;
     }},
    {"chunk_1_0_2.bin",
     {1, 0, 2},
     [] {  // a crater dug into flat ground
         VoxelChunk c;
         c.SetUniformTexture(1);
         int16_t* d = c.MutableDensity();
         for (int z = 0; z < kChunkSize; ++z)
             for (int y = 0; y < kChunkSize; ++y)
                 for (int x = 0; x < kChunkSize; ++x) {
                     // A sphere of radius 8 around (16, 20, 16) is dug out, and elsewhere density
                     // rises by 24 per voxel of height, crossing zero at y = 20. Below the centre,
                     // y = 13 has squared distance 49 and gets 200, while y = 12 has exactly 64,
                     // is outside and gets -192.
                     const int dx = x - 16, dy = y - 20, dz = z - 16;
                     d[x + kChunkSize * (y + kChunkSize * z)] =
                         static_cast<int16_t>(dx * dx + dy * dy + dz * dz < 64 ? 200 : (y - 20) * 24);
                 }
         c.RecountEmpty();
         return c;
     }},
    {"chunk_0_1_0.bin",
     {0, 1, 0},
     [] {  // solid ground with painted veins
         VoxelChunk c;
         c.SetUniformDensity(-120);
         uint8_t* t = c.MutableTexture();
         // Layers change every 1000 voxels in index order: 0 to 999 get layer 0, 1000 to 1999 get
         // layer 1, wrapping after the last layer.
         for (int i = 0; i < kChunkVoxels; ++i)
             t[i] = static_cast<uint8_t>((i / 1000) % kTextureLayers);
         c.RecountEmpty();
         return c;
     }},
};

fs::path FixturesV1() {
    // The path starts at the source folder given by the build, so the test does not depend on the
    // working directory.
    return fs::path(LOAM_SOURCE_DIR) / "tests/fixtures/chunks/v1";
}

std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(ChunkStoreTest, FilesOfTheFirstReleaseLoadAndAreMigratedKeepingTheOldFileUntilTheNewIsOnTheDisk) {
    fs::create_directories(Folder());
    for (const Fixture& f : kFixturesV1)
        fs::copy_file(FixturesV1() / f.name, Folder() / f.name);
    {
        // The inner scope destroys this store before the restart, so the second one has only the
        // files to go by.
        ChunkStore store(Folder());
        EXPECT_EQ(store.List().size(), std::size(kFixturesV1));
        for (const Fixture& f : kFixturesV1) {
            SCOPED_TRACE(f.name);
            VoxelChunk c;
            // Reading is what triggers the migration: the chunk comes back at once, and the update
            // line checked below is logged by then.
            ASSERT_TRUE(store.Read(f.at, c));
            EXPECT_TRUE(SameVoxels(c, f.expected()));
            EXPECT_TRUE(Logged(std::string(f.name) + " updated from format version 1 to 2", LogLevel::Info));
            // Until the new file is synced the old one is the backup; on a loaded machine the sync
            // thread may already have synced it and refreshed the backup with it (the order of
            // the two is the power-cut test's below).
            const std::string backup = Bytes(Folder() / (std::string(f.name) + ".bak"));
            // Byte 4 of a chunk file is its format version. A missing backup reads as an empty
            // string, on which substr throws, so that fails the test as well.
            if (backup.substr(4, 1) != std::string(1, '\1')) {
                EXPECT_EQ(backup, Bytes(Folder() / f.name))
                    << "the backup is the old file or, once synced, the new one";
            }
        }
        store.Flush();
    }
    // The last check of this test finds no update line, although the first pass logged one per
    // file, so it relies on the restart to begin with an empty captured log.
    Restart();
    ChunkStore store(Folder());
    for (const Fixture& f : kFixturesV1) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Bytes(Folder() / f.name).substr(4, 1), std::string(1, '\2'));
        VoxelChunk c;
        ASSERT_TRUE(store.Read(f.at, c));
        EXPECT_TRUE(SameVoxels(c, f.expected()));
    }
    EXPECT_FALSE(Logged("updated from format version", LogLevel::Info)) << "migrated once";
}

// Every prefix of a migration, as a kill or a power cut leaves the disk, still loads the chunk.
TEST_F(ChunkStoreTest, AMigrationCutAtAnyCallLosesNothing) {
    // The crater chunk has a density for each voxel, so lost or mixed data would show more readily
    // than in a uniform one.
    const Fixture& f = kFixturesV1[1];
    fs::create_directories(Folder());
    fs::copy_file(FixturesV1() / f.name, Folder() / f.name);
    // Taken after the old file is in place and before recording, so that replaying the calls on a
    // copy starts from the same folder as the real run.
    const test::PowerCutModel start(Folder());
    // Recording starts before the store is built and stops after it is destroyed, so calls made at
    // its start and end are among the cut points.
    FaultInjection::StartRecording();
    {
        ChunkStore store(Folder());
        VoxelChunk c;
        ASSERT_TRUE(store.Read(f.at, c));
        store.Flush();
    }
    const std::vector<RecordedOp> ops = FaultInjection::StopRecording();
    // With few or no recorded calls the loop below would pass while testing almost nothing.
    ASSERT_GE(ops.size(), 8u);
    int run = 0;
    // The bound is inclusive: prefix 0 is the untouched old folder and the last one is the
    // finished migration.
    for (size_t prefix = 0; prefix <= ops.size(); ++prefix) {
        test::PowerCutModel disk = start;
        for (size_t i = 0; i < prefix; ++i)
            disk.Apply(ops[i]);
        for (auto cut : test::PowerCutModel::kCuts) {
            SCOPED_TRACE(std::string(test::PowerCutModel::Name(cut)) + " after " + std::to_string(prefix) +
                         " calls");
            // A new folder for each pair of prefix and cut, so no run can find files left by
            // another.
            const fs::path dir = dataDir / ("cut" + std::to_string(++run));
            fs::create_directories(dir);
            disk.Materialise(cut, dir);
            // Opened as after a real crash: this store cleans up, falls back or migrates again as
            // it needs, and the chunk must still match.
            ChunkStore store(dir);
            VoxelChunk c;
            ASSERT_TRUE(store.Read(f.at, c));
            EXPECT_TRUE(SameVoxels(c, f.expected()));
            store.Flush();
        }
    }
}

}  // namespace
}  // namespace loam::terrain
