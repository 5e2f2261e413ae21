#include "engine/terrain/VoxelTerrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/TextFile.h"
#include "engine/terrain/ChunkFile.h"
#include "tests/engine/terrain/TestGenerators.h"
#include "tests/support/EngineTest.h"

namespace loam::terrain {
namespace {

using testing::FlatGenerator;
using testing::UniformGenerator;

const Vector3 kTerrainOrigin{-10, -5, -10};

// A captured log line of that level which contains `part` (file paths vary between runs).
bool Logged(std::string_view part, LogLevel level) {
    for (const LogLine& l : Log::Captured())
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}

class VoxelTerrainTest : public loam::test::EngineTest {
protected:
    VoxelTerrain* MakeTerrain(std::shared_ptr<const TerrainGenerator> gen, int workers = 2,
                              ChunkCoord size = {2, 2, 2}) {
        GameObject* go = scene().CreateObject("Terrain");
        go->transform().SetPosition(kTerrainOrigin);
        auto* t = go->AddComponent<VoxelTerrain>();
        t->generator = std::move(gen);
        t->worldChunks = size;
        t->workerThreads = workers;
        t->volumeHook = [this](float d) { hookCalls.push_back(d); };
        scene().Begin();
        return t;
    }
    // World position of a point given in the terrain's frame.
    static Vector3 W(float x, float y, float z) { return kTerrainOrigin + Vector3{x, y, z}; }

    std::vector<int16_t> Densities(const VoxelTerrain& t) {
        std::vector<int16_t> out;
        const ChunkCoord s = t.world().Size();
        for (int z = 0; z < s.z * kChunkSize; ++z)
            for (int y = 0; y < s.y * kChunkSize; ++y)
                for (int x = 0; x < s.x * kChunkSize; ++x)
                    out.push_back(t.world().Density(x, y, z));
        return out;
    }
    float GroundBelow(const VoxelTerrain& t, float x, float z) {
        TerrainRaycastHit hit;
        if (!t.Raycast(W(x, 30, z), Vector3::down(), 100, hit)) return -1e9f;
        return hit.point.y - kTerrainOrigin.y;
    }

    std::vector<float> hookCalls;
};

TEST_F(VoxelTerrainTest, ChunkObjectsAreTaggedChildrenOnTheTerrainLayer) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    GameObject* chunk = t->ChunkObject({0, 0, 0});
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->tag, "Terrain");
    EXPECT_EQ(chunk->layer, t->terrainLayer);
    EXPECT_EQ(chunk->transform().parent(), &t->transform());
    EXPECT_EQ(chunk->transform().position(), W(0, 0, 0));
    auto* tc = chunk->GetComponent<TerrainChunk>();
    ASSERT_NE(tc, nullptr);
    ASSERT_TRUE(tc->mesh && tc->collision);
    EXPECT_FALSE(tc->mesh->Empty());
    // The chunks of pure air have no object; the start build runs no volume hook.
    EXPECT_EQ(t->ChunkObject({0, 1, 0}), nullptr);
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_NEAR(GroundBelow(*t, 5.2f, 7.7f), 12.3f, 1e-3f);
}

TEST_F(VoxelTerrainTest, ModifyRebuildsBeforeItReturnsAndTheRayHitsTheDugFloor) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    const uint64_t revision = t->ChunkObject({0, 0, 0})->GetComponent<TerrainChunk>()->meshRevision;
    // A shovel dig: sphere of radius 2.5 at the surface, opacity 0.5, as the game passes it.
    t->Modify(W(7.3f, 12.3f, 8.1f), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f, 8, false, false);
    EXPECT_GT(t->ChunkObject({0, 0, 0})->GetComponent<TerrainChunk>()->meshRevision, revision);
    EXPECT_NEAR(GroundBelow(*t, 7.3f, 8.1f), 12.3f - 2.5f, 0.06f);
    EXPECT_NEAR(GroundBelow(*t, 7.3f + 1.5f, 8.1f), 12.3f - 2.0f, 0.06f);  // the crater's wall
    EXPECT_NEAR(GroundBelow(*t, 7.3f + 4.0f, 8.1f), 12.3f, 1e-3f);         // untouched ground
}

class BufferedTerrainTest : public VoxelTerrainTest, public ::testing::WithParamInterface<int> {};

TEST_P(BufferedTerrainTest, NotVisibleBeforeTheTerrainStepVisibleAfter) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
    bool applied = false;
    t->ModifyAsyncBuffered(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f, 8, false, false,
                           [&] { applied = true; });
    EXPECT_EQ(t->PendingBuffered(), 1);
    EXPECT_LE(t->DensityAt(W(8, 11, 8)), 0);
    EXPECT_NEAR(GroundBelow(*t, 8, 8), 12.3f, 1e-3f);
    Step();  // the terrain phase applies the voxels and starts the rebuild
    EXPECT_EQ(t->PendingBuffered(), 0);
    EXPECT_GT(t->DensityAt(W(8, 11, 8)), 0);
    Step();  // installed within two frames
    EXPECT_TRUE(applied);
    EXPECT_NEAR(GroundBelow(*t, 8, 8), 12.3f - 2.5f, 0.06f);
}

// The game's pair for every dig: a buffered edit, then a persist request in the same frame.
TEST_P(BufferedTerrainTest, PersistAskedBeforeTheTerrainStepWritesTheEditAtThatStep) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
    const auto path = t->PersistFolder() / "chunk_0_0_0.bin";
    t->ModifyAsyncBuffered(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    t->PersistAll();
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing of the edit is applied yet
    Step();                                       // the frame that applies it
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::vector<int16_t> edited = Densities(*t);
    // A kill now: read back what the disk holds without the running terrain's help.
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    VoxelChunk fromDisk;
    ASSERT_TRUE(ChunkFile::Decode(bytes.data(), bytes.size(), {0, 0, 0}, fromDisk).ok());
    const int centre = VoxelIndex(16, 22, 16);  // (8, 11, 8) m: inside the crater
    EXPECT_GT(fromDisk.Density(centre), 0);
    EXPECT_EQ(fromDisk.Density(centre), t->world().Chunk({0, 0, 0}).Density(centre));

    Restart();
    t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
    EXPECT_EQ(Densities(*t), edited);
}

TEST_P(BufferedTerrainTest, PersistAskedThenTerrainDestroyedBeforeItsStepStillWritesTheEdit) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
    t->ModifyAsyncBuffered(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    t->PersistAll();
    Restart();  // the scene goes down before any terrain phase
    t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
    EXPECT_GT(t->DensityAt(W(8, 11, 8)), 0);
}

// A blast where chunks meet, written two files a terrain phase; the rest reach the disk when the
// terrain goes down first.
TEST_P(BufferedTerrainTest, PersistOverStepsWritesTwoChunksAPhaseAndTheRestAtTeardown) {
    for (bool restartMidway : {false, true}) {
        SCOPED_TRACE(restartMidway ? "terrain destroyed midway" : "all phases run");
        VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
        t->DeleteAllPersistedData();
        t->ModifyAsyncBuffered(W(16, 12.3f, 16), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 4.0f);
        t->PersistAllOverSteps(2);
        Step();  // applies the blast and writes the first two
        const int left = t->UnsavedChunks();
        EXPECT_GE(left, 2) << "the blast spans more than two chunks";
        const std::vector<int16_t> edited = Densities(*t);
        if (!restartMidway) {
            for (int expected = left; expected > 0; expected = std::max(0, expected - 2)) {
                EXPECT_EQ(t->UnsavedChunks(), expected);
                Step();
            }
            EXPECT_EQ(t->UnsavedChunks(), 0);
            // Nothing more is asked of later phases: a new edit stays unsaved.
            t->ModifyAsyncBuffered(W(2, 12.3f, 2), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 1.0f);
            Step(2);
            EXPECT_EQ(t->UnsavedChunks(), 1);
            t->Modify(W(2, 12.3f, 2), BrushType::Sphere, ActionType::Add, 0, 0.5f, 1.0f);
        }
        Restart();
        t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
        EXPECT_EQ(Densities(*t), edited);
        Restart();
    }
}

TEST_P(BufferedTerrainTest, BufferedEditWithoutPersistRequestIsNotWritten) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
    t->ModifyAsyncBuffered(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    Step(2);
    EXPECT_FALSE(std::filesystem::exists(t->PersistFolder() / "chunk_0_0_0.bin"));
    // A persist request with nothing buffered writes at once, and asks nothing of later frames.
    t->PersistAll();
    EXPECT_TRUE(std::filesystem::exists(t->PersistFolder() / "chunk_0_0_0.bin"));
    t->ModifyAsyncBuffered(W(2, 12.3f, 2), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 1.0f);
    Step(2);
    EXPECT_TRUE(t->world().Chunk({0, 0, 0}).unsaved);
}

// An edit's onApplied callback that asks for a persist (as the shovel's does) runs at the terrain
// phase: the files are replaced before that frame ends, and nothing is left unsaved.
TEST_P(BufferedTerrainTest, PersistAskedFromAnAppliedCallbackIsOnDiskWhenThatFrameEnds) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
    const auto path = t->PersistFolder() / "chunk_0_0_0.bin";
    bool applied = false;
    t->ModifyAsyncBuffered(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f, 8, false, false,
                           [&] {
                               applied = true;
                               t->PersistAll();
                           });
    while (!applied)
        Step();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(t->UnsavedChunks(), 0);
    const std::vector<int16_t> edited = Densities(*t);
    Restart();
    t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
    EXPECT_EQ(Densities(*t), edited);
}

// The frame's persist is written on the workers when there are some: a write that fails (here the
// folder is a file) leaves its chunk unsaved, and the next persist, once writes work, writes it.
TEST_P(BufferedTerrainTest, PersistOfTheFrameThatFailsLeavesTheChunkForTheNextPersist) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
    const auto folder = t->PersistFolder();
    std::filesystem::remove_all(folder);
    { std::ofstream(folder) << "not a folder"; }
    t->ModifyAsyncBuffered(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    t->PersistAll();
    Step();
    EXPECT_TRUE(t->world().Chunk({0, 0, 0}).unsaved);
    EXPECT_TRUE(Logged("could not be written", LogLevel::Error));
    std::filesystem::remove(folder);
    t->PersistAll();
    EXPECT_FALSE(t->world().Chunk({0, 0, 0}).unsaved);
    const std::vector<int16_t> edited = Densities(*t);
    Restart();
    t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), GetParam());
    EXPECT_EQ(Densities(*t), edited);
}

INSTANTIATE_TEST_SUITE_P(Workers, BufferedTerrainTest, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("OnTheMainThread")
                                                    : std::to_string(info.param) + "Workers";
                         });

TEST_F(VoxelTerrainTest, DestroyingTheTerrainWithARebuildRunningInstallsNothing) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f), 2);
    bool applied = false;
    t->ModifyAsyncBuffered(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f, 8, false, false,
                           [&] { applied = true; });
    // The terrain phase starts the rebuild on the workers; the end of the same frame destroys the
    // terrain with its chunk objects.
    scene().Destroy(&t->gameObject());
    Step();
    Step();
    EXPECT_FALSE(applied);
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_EQ(scene().Find("Chunk 0 0 0"), nullptr);
}

TEST_F(VoxelTerrainTest, VolumeHookReportsEachRebuildsIncreaseOfEmptyVoxels) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<UniformGenerator>(true));
    Log::ClearCaptured();
    // A sphere of radius 0.6 around a voxel empties it and its six neighbours.
    t->Modify(W(8, 8, 8), BrushType::Sphere, ActionType::Dig, 0, 0.5f, 0.6f);
    // A cube of half edge 0.6 between voxels empties 2 x 2 x 3 of them.
    t->Modify(W(4.25f, 4.25f, 4), BrushType::Cube, ActionType::Dig, 0, 0.5f, 0.6f);
    // A faint dig at the first hole changes densities around it but empties nothing more.
    t->Modify(W(8, 8, 8), BrushType::Sphere, ActionType::Dig, 0, 0.02f, 0.6f);
    EXPECT_EQ(hookCalls, (std::vector<float>{7, 12, 0}));
    EXPECT_TRUE(Log::Contains("Volume difference during save: 7", LogLevel::Info));
    EXPECT_TRUE(Log::Contains("Volume difference during save: 12", LogLevel::Info));
    EXPECT_TRUE(Log::Contains("Volume difference during save: 0", LogLevel::Info));
    EXPECT_EQ(t->world().Chunk({0, 0, 0}).lastSavedVolume, 19);
    // Adding the ground back reports a decrease.
    t->Modify(W(8, 8, 8), BrushType::Sphere, ActionType::Add, 0, 0.5f, 0.6f);
    EXPECT_EQ(hookCalls.back(), -7);
}

TEST_F(VoxelTerrainTest, ADigAcrossTwoChunksReportsEachChunk) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<UniformGenerator>(true));
    // Voxels at x = 15.5 (chunk 0) and 16.0 (chunk 1): a cube of half edge 0.3 around 15.75.
    t->Modify(W(15.75f, 8, 8), BrushType::Cube, ActionType::Dig, 0, 0.5f, 0.3f);
    ASSERT_EQ(hookCalls.size(), 2u);
    EXPECT_EQ(hookCalls[0] + hookCalls[1], 2);
    EXPECT_EQ(hookCalls[0], 1);
}

TEST_F(VoxelTerrainTest, PersistReopenSameDensitiesDeleteReopenGeneratedGround) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    const std::vector<int16_t> generated = Densities(*t);
    t->Modify(W(16, 12.3f, 16), BrushType::Sphere, ActionType::Dig, 2, 0.5f, 3);
    t->Modify(W(4, 12.3f, 5), BrushType::Stalagmite, ActionType::Add, 3, 0.5f, 2);
    t->PersistAll();
    const std::vector<int16_t> edited = Densities(*t);
    const uint8_t texture = t->world().Texture(32, 18, 32);  // crater floor at (16, 9, 16) m
    EXPECT_EQ(texture, 2);
    ASSERT_TRUE(std::filesystem::exists(t->PersistFolder() / "chunk_0_0_0.bin"));

    Restart();
    t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    EXPECT_EQ(Densities(*t), edited);
    EXPECT_EQ(t->world().Texture(32, 18, 32), texture);
    EXPECT_NEAR(GroundBelow(*t, 16, 16), 12.3f - 3, 0.06f);  // the loaded chunks are meshed too

    t->DeleteAllPersistedData();
    EXPECT_TRUE(t->world().Chunk({0, 0, 0}).modified == false);
    Restart();
    t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    EXPECT_EQ(Densities(*t), generated);
}

TEST_F(VoxelTerrainTest, OnlyChunksChangedSinceTheLastPersistAreWritten) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    t->Modify(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    t->PersistAll();
    const auto path = t->PersistFolder() / "chunk_0_0_0.bin";
    const auto written = std::filesystem::last_write_time(path);
    std::filesystem::remove(path);
    t->PersistAll();  // nothing changed since: nothing written
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(t->PersistFolder() / "chunk_1_0_0.bin"));
    (void)written;
}

// ---- Streaming of the first build ------------------------------------------------------------

class StreamingTerrainTest : public VoxelTerrainTest {
protected:
    // A 6 x 1 x 6 world of flat ground, streamed 3 chunks a terrain phase from a viewer over
    // chunk (1, 0, 1). Returns, per chunk index (x + 6 z), the frame its object appeared at.
    std::vector<int> StreamSchedule(int workers) {
        GameObject* go = scene().CreateObject("Terrain");
        go->transform().SetPosition(kTerrainOrigin);
        terrain = go->AddComponent<VoxelTerrain>();
        terrain->generator = std::make_shared<FlatGenerator>(12.3f);
        terrain->worldChunks = {6, 1, 6};
        terrain->workerThreads = workers;
        terrain->streamChunksPerStep = 3;
        terrain->streamStartRadius = 4;
        terrain->SetViewer(W(24, 14, 24));
        scene().Begin();
        std::vector<int> appeared(36, -1);
        for (int frame = 0; frame < 20; ++frame) {
            for (int z = 0; z < 6; ++z)
                for (int x = 0; x < 6; ++x)
                    if (appeared[x + 6 * z] < 0 && terrain->ChunkObject({x, 0, z}))
                        appeared[x + 6 * z] = frame;
            Step();
        }
        return appeared;
    }
    VoxelTerrain* terrain = nullptr;
};

TEST_F(StreamingTerrainTest, NearestChunksArriveFirstAndEveryChunkArrives) {
    const std::vector<int> appeared = StreamSchedule(2);
    EXPECT_EQ(terrain->ChunksToStream(), 0);
    // The viewer's chunk at creation; then in rings: no chunk arrives before a nearer one.
    EXPECT_EQ(appeared[1 + 6 * 1], 0);
    auto distance = [](int i) {
        const float dx = (i % 6 + 0.5f) * 16 - 24, dz = (i / 6 + 0.5f) * 16 - 24;
        return dx * dx + dz * dz;
    };
    for (int a = 0; a < 36; ++a) {
        ASSERT_GE(appeared[a], 0) << "chunk " << a << " never arrived";
        for (int b = 0; b < 36; ++b)
            if (distance(a) < distance(b)) {
                EXPECT_LE(appeared[a], appeared[b]) << a << " after " << b;
            }
    }
    EXPECT_GT(*std::max_element(appeared.begin(), appeared.end()), 5);  // spread over frames
    // The streamed ground is the ground: the far corner's surface is where it belongs.
    EXPECT_NEAR(GroundBelow(*terrain, 90, 90), 12.3f, 1e-3f);
    EXPECT_TRUE(hookCalls.empty());  // first builds run no volume hook
}

TEST_F(StreamingTerrainTest, TheSameFramesGiveTheSameChunksInEveryRun) {
    const std::vector<int> first = StreamSchedule(2);
    Restart();
    EXPECT_EQ(StreamSchedule(2), first);
    // Without worker threads a streamed chunk is installed at the phase that builds it, one frame
    // earlier; the order is the same.
    Restart();
    const std::vector<int> inline0 = StreamSchedule(0);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], inline0[i] + (inline0[i] > 0 ? 1 : 0)) << "chunk " << i;
}

TEST_F(StreamingTerrainTest, AnEditOfAChunkStillToComeBuildsItWithTheEdit) {
    GameObject* go = scene().CreateObject("Terrain");
    go->transform().SetPosition(kTerrainOrigin);
    terrain = go->AddComponent<VoxelTerrain>();
    terrain->generator = std::make_shared<FlatGenerator>(12.3f);
    terrain->worldChunks = {6, 1, 6};
    terrain->streamChunksPerStep = 1;
    terrain->streamStartRadius = 4;
    terrain->SetViewer(W(8, 14, 8));
    scene().Begin();
    ASSERT_EQ(terrain->ChunkObject({5, 0, 5}), nullptr);
    terrain->Modify(W(88, 12.3f, 88), BrushType::Sphere, ActionType::Dig, 0, 0.5f, 2.5f);
    EXPECT_NE(terrain->ChunkObject({5, 0, 5}), nullptr);
    EXPECT_NEAR(GroundBelow(*terrain, 88, 88), 12.3f - 2.5f, 0.06f);
    const int before = terrain->ChunksToStream();
    Step();
    EXPECT_EQ(terrain->ChunksToStream(), before - 2);  // the edited chunk is not built again
}

void Damage(const std::filesystem::path& p, size_t at, uint8_t xorMask) {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(at));
    char c;
    f.read(&c, 1);
    c = static_cast<char>(c ^ xorMask);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(&c, 1);
}

TEST_F(VoxelTerrainTest, DamagedChunkFileIsLoggedAndTheGeneratedChunkIsUsed) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    const std::vector<int16_t> generated = Densities(*t);
    t->Modify(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    t->PersistAll();
    t->FlushPersistedToDisk();
    const auto path = t->PersistFolder() / "chunk_0_0_0.bin";
    Damage(path, std::filesystem::file_size(path) / 2, 0x5A);
    std::filesystem::remove(path.string() + ".bak");  // no good copy left

    Restart();
    t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    EXPECT_EQ(Densities(*t), generated);
    EXPECT_TRUE(Logged("chunk_0_0_0.bin is damaged (checksum mismatch) and is ignored", LogLevel::Error));
    EXPECT_TRUE(std::filesystem::exists(t->PersistFolder() / "chunk_0_0_0.bin.corrupt"));
}

TEST_F(VoxelTerrainTest, ChunkFileOfANewerVersionIsKeptUntouchedAndNeverWrittenOver) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    const std::vector<int16_t> generated = Densities(*t);
    t->Modify(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    t->PersistAll();
    t->FlushPersistedToDisk();
    const auto path = t->PersistFolder() / "chunk_0_0_0.bin";
    Damage(path, 4, 0x01);  // version 2 -> 3
    const std::string newer = *TextFile::ReadAll(path);

    Restart();
    t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    EXPECT_EQ(Densities(*t), generated);
    EXPECT_TRUE(
        Logged("chunk_0_0_0.bin was written by a newer version of the game (format version 3, newer than "
               "this game's 2); it is kept untouched and the generated ground is used",
               LogLevel::Error));
    t->Modify(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    t->PersistAll();
    t->FlushPersistedToDisk();
    EXPECT_EQ(*TextFile::ReadAll(path), newer) << "an older game never writes over a newer one's chunk";
}

// Builds before the single writer kept the previous version as "<name>.prev": still read.
TEST_F(VoxelTerrainTest, DamagedChunkFileFallsBackToItsBackupThenToAnOlderBuildsPrevious) {
    VoxelTerrain* t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
    t->Modify(W(8, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    t->PersistAll();
    t->FlushPersistedToDisk();
    const std::vector<int16_t> first = Densities(*t);
    const auto path = t->PersistFolder() / "chunk_0_0_0.bin";
    const std::string bak = path.string() + ".bak", prev = path.string() + ".prev";
    ASSERT_TRUE(std::filesystem::exists(bak));
    t->Modify(W(9, 12.3f, 8), BrushType::Sphere, ActionType::Dig, 1, 0.5f, 2.5f);
    t->PersistAll();
    t->FlushPersistedToDisk();
    const std::vector<int16_t> second = Densities(*t);

    for (bool oldScheme : {false, true}) {
        SCOPED_TRACE(oldScheme ? "an older build's .prev" : ".bak");
        Restart();
        if (oldScheme) {
            std::filesystem::rename(bak, prev);  // the newest good copy under the old name
        }
        std::filesystem::resize_file(path, 40);  // as a power cut might leave it
        t = MakeTerrain(std::make_shared<FlatGenerator>(12.3f));
        EXPECT_EQ(Densities(*t), second);
        EXPECT_TRUE(
            Log::Contains("Terrain chunk 0 0 0 restored from its previous version", LogLevel::Warning));
        t->FlushPersistedToDisk();
    }
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace loam::terrain
