// Terrain speed and memory: meshing, collision, edits, generation, persistence.
// Figures per 32^3 chunk (16 m at 0.5 m voxels). Single thread unless a name says otherwise.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/terrain/ChunkCollision.h"
#include "engine/terrain/ChunkFile.h"
#include "engine/terrain/ChunkStore.h"
#include "engine/terrain/DefaultTerrainGenerator.h"
#include "engine/terrain/SurfaceNetsMesher.h"
#include "engine/terrain/VoxelTerrain.h"

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/TerrainWorkers.h"
#include "engine/terrain/VoxelWorld.h"

using namespace loam;
using namespace loam::terrain;

namespace {

// Level ground through the middle of chunk row y = 1.
class FlatGround : public TerrainGenerator {
public:
    void Generate(ChunkCoord c, VoxelChunk& chunk) const override {
        chunk.SetUniformTexture(0);
        const float h = 24.3f;
        const float y0 = c.y * kChunkWorldSize, y1 = y0 + kChunkWorldSize;
        if (y0 - 1 > h) return chunk.SetUniformDensity(kGroundClamp);
        if (y1 + 1 < h) return chunk.SetUniformDensity(-kGroundClamp);
        int16_t* d = chunk.MutableDensity();
        for (int z = 0; z < kChunkSize; ++z)
            for (int y = 0; y < kChunkSize; ++y)
                for (int x = 0; x < kChunkSize; ++x) {
                    float v = std::fmax(-1.0f, std::fmin(1.0f, (c.y * kChunkSize + y) * kVoxelSize - h));
                    d[VoxelIndex(x, y, z)] = static_cast<int16_t>(std::lrint(v * kDensityUnitsPerMetre));
                }
        chunk.RecountEmpty();
    }
};

// A dense 3D noise field: the worst case of surface per chunk.
class NoiseField : public TerrainGenerator {
public:
    void Generate(ChunkCoord c, VoxelChunk& chunk) const override {
        chunk.SetUniformTexture(0);
        int16_t* d = chunk.MutableDensity();
        for (int z = 0; z < kChunkSize; ++z)
            for (int y = 0; y < kChunkSize; ++y)
                for (int x = 0; x < kChunkSize; ++x) {
                    const float px = (c.x * kChunkSize + x) * 0.21f, py = (c.y * kChunkSize + y) * 0.23f,
                                pz = (c.z * kChunkSize + z) * 0.19f;
                    const float v = std::sin(px) * std::cos(py) + std::sin(py * 1.3f) * std::cos(pz) +
                                    std::sin(pz * 0.7f + px * 0.5f);
                    d[VoxelIndex(x, y, z)] =
                        static_cast<int16_t>(std::lrint(std::fmax(-1.f, std::fmin(1.f, v)) * 256));
                }
        chunk.RecountEmpty();
    }
};

TerrainModification Sphere(Vector3 p, float r, ActionType a = ActionType::Dig) {
    TerrainModification m;
    m.position = p;
    m.size = r;
    m.action = a;
    m.opacity = 0.5f;
    m.textureIndex = 1;
    return m;
}

void MeshBench(benchmark::State& state, VoxelWorld& world, ChunkCoord c, bool scalar = false) {
    SurfaceNetsMesher mesher;
    mesher.SetScalarKernels(scalar);
    ChunkNeighbourhood n;
    world.Neighbourhood(c, n);
    ChunkMesh mesh;
    for (auto _ : state) {
        mesher.Build(n, mesh);
        benchmark::DoNotOptimize(mesh.indices.data());
    }
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
}

VoxelWorld& CraterWorld() {
    static VoxelWorld* w = [] {
        auto* world = new VoxelWorld({3, 3, 3}, std::make_shared<FlatGround>());
        world->GenerateAll();
        // A crater in the middle chunk: the bucket-sized dig of radius 4 plus a shovel dig beside it.
        world->Apply(Sphere({24, 24.3f, 24}, 4.0f));
        world->Apply(Sphere({27, 24.3f, 21}, 2.5f));
        (void)world->TakeDirty();
        return world;
    }();
    return *w;
}

// A world generated once from `field` and kept for the whole benchmark run.
template <typename Field>
VoxelWorld& Generated(ChunkCoord size, std::shared_ptr<Field> field) {
    auto* w = new VoxelWorld(size, std::move(field));
    w->GenerateAll();
    return *w;
}

// Flat ground two chunks high: the chunk row above it is air beside the surface, the one above that
// pure air.
VoxelWorld& FlatWorld() {
    static VoxelWorld& world = Generated({3, 4, 3}, std::make_shared<FlatGround>());
    return world;
}

void BM_MeshCraterChunk(benchmark::State& state) {
    MeshBench(state, CraterWorld(), {1, 1, 1});
}
BENCHMARK(BM_MeshCraterChunk);

void BM_MeshNoiseChunk(benchmark::State& state) {
    static VoxelWorld& world = Generated({3, 3, 3}, std::make_shared<NoiseField>());
    MeshBench(state, world, {1, 1, 1});
}
BENCHMARK(BM_MeshNoiseChunk);

// The same two chunks with the plain C++ cell kernels instead of SSE2 / NEON.
void BM_MeshCraterChunkScalar(benchmark::State& state) {
    MeshBench(state, CraterWorld(), {1, 1, 1}, true);
}
BENCHMARK(BM_MeshCraterChunkScalar);

void BM_MeshNoiseChunkScalar(benchmark::State& state) {
    static VoxelWorld& world = Generated({3, 3, 3}, std::make_shared<NoiseField>());
    MeshBench(state, world, {1, 1, 1}, true);
}
BENCHMARK(BM_MeshNoiseChunkScalar);

void BM_MeshUniformChunk(benchmark::State& state) {
    // An air chunk two rows above the ground: every neighbour is air too.
    MeshBench(state, FlatWorld(), {1, 3, 1});
}
BENCHMARK(BM_MeshUniformChunk);

void BM_MeshAirChunkAboveGround(benchmark::State& state) {
    // Air itself, but its neighbour below has ground: the full scan runs and finds nothing.
    MeshBench(state, FlatWorld(), {1, 2, 1});
}
BENCHMARK(BM_MeshAirChunkAboveGround);

// The worker's collision part of a chunk rebuild: the positions copied out of the render mesh and
// the physics module's grid built over them (BuildChunkCollision = MeshCollider::Prepare).
void BM_CollisionBuildCraterChunk(benchmark::State& state) {
    SurfaceNetsMesher mesher;
    ChunkNeighbourhood n;
    CraterWorld().Neighbourhood({1, 1, 1}, n);
    ChunkMesh mesh;
    mesher.Build(n, mesh);
    for (auto _ : state) {
        auto col = BuildChunkCollision(mesh);
        benchmark::DoNotOptimize(col.get());
    }
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
}
BENCHMARK(BM_CollisionBuildCraterChunk);

// The same for a large surface (3D noise, ~9,300 triangles), with the page faults per build: each
// fresh array the kernel must map costs a fault per page touched.
void BM_CollisionBuildNoiseChunk(benchmark::State& state) {
    static VoxelWorld& world = Generated({3, 3, 3}, std::make_shared<NoiseField>());
    SurfaceNetsMesher mesher;
    ChunkNeighbourhood n;
    world.Neighbourhood({1, 1, 1}, n);
    ChunkMesh mesh;
    mesher.Build(n, mesh);
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    for (auto _ : state) {
        auto col = BuildChunkCollision(mesh);
        benchmark::DoNotOptimize(col.get());
    }
    getrusage(RUSAGE_THREAD, &after);
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
    state.counters["faultsPerBuild"] =
        static_cast<double>(after.ru_minflt - before.ru_minflt) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CollisionBuildNoiseChunk);

// 1000 aim rays of 10 m from 1.7 m above the ground, as the player casts them, in all directions.
template <typename Cast>
int AimRays(Cast&& cast) {
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        const float a = i * 0.0063f * 6.2831853f, b = -0.2f - 0.6f * ((i * 37) % 100) / 100.0f;
        const Vector3 o{2.0f + static_cast<float>(i % 13), 10.0f, 2.0f + static_cast<float>(i % 11)};
        hits += cast(o, Vector3{std::cos(a), b, std::sin(a)}.normalized());
    }
    return hits;
}

// The rays on the chunk's prepared shape directly (what VoxelTerrain::Raycast does per chunk).
void BM_Raycast1000CraterChunk(benchmark::State& state) {
    SurfaceNetsMesher mesher;
    ChunkNeighbourhood n;
    CraterWorld().Neighbourhood({1, 1, 1}, n);
    ChunkMesh mesh;
    mesher.Build(n, mesh);
    auto col = BuildChunkCollision(mesh);
    int hits = 0;
    for (auto _ : state)
        hits += AimRays([&](Vector3 o, Vector3 d) {
            MeshRayHit h;
            return col->Raycast(o, d, 10, h);
        });
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast1000CraterChunk);

// For comparison: Bullet's own quantized bounding-volume tree over the same triangles.
void BM_BulletBvhBuildCraterChunk(benchmark::State& state) {
    SurfaceNetsMesher mesher;
    ChunkNeighbourhood n;
    CraterWorld().Neighbourhood({1, 1, 1}, n);
    ChunkMesh mesh;
    mesher.Build(n, mesh);
    std::vector<float> positions;
    for (const TerrainVertex& v : mesh.vertices)
        positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
    std::vector<int> indices(mesh.indices.begin(), mesh.indices.end());
    for (auto _ : state) {
        btTriangleIndexVertexArray array(static_cast<int>(indices.size() / 3), indices.data(),
                                         3 * sizeof(int), static_cast<int>(mesh.vertices.size()),
                                         positions.data(), 3 * sizeof(float));
        btBvhTriangleMeshShape shape(&array, true, true);
        benchmark::DoNotOptimize(&shape);
    }
}
BENCHMARK(BM_BulletBvhBuildCraterChunk);

// The same rays through the physics module (Physics::Raycast, Bullet's ray test), the chunk a
// MeshCollider with the prepared shape on the terrain layer.
void BM_PhysicsRaycast1000CraterChunk(benchmark::State& state) {
    SurfaceNetsMesher mesher;
    ChunkNeighbourhood n;
    CraterWorld().Neighbourhood({1, 1, 1}, n);
    ChunkMesh mesh;
    mesher.Build(n, mesh);
    const auto dir = std::filesystem::temp_directory_path() / "loam-bench-terrain-rays";
    int hits = 0;
    {
        EngineConfig cfg;
        cfg.dataDir = dir;
        cfg.logToConsole = false;
        cfg.logToFile = false;
        Engine engine(cfg);
        engine.scene().Begin();
        GameObject* go = engine.scene().CreateObject("Chunk");
        go->layer = LayerMask::kTerrain;
        go->AddComponent<MeshCollider>()->SetPrepared(BuildChunkCollision(mesh));
        const LayerMask terrain = LayerMask::FromLayer(LayerMask::kTerrain);
        for (auto _ : state)
            hits += AimRays([&](Vector3 o, Vector3 d) {
                RaycastHit h;
                return Physics::Raycast(o, d, h, 10, terrain);
            });
    }
    std::filesystem::remove_all(dir);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PhysicsRaycast1000CraterChunk);

// One edit from the call to finished meshes and collision meshes, all on this thread.
// Digs and adds alternate at the same spot: the add restores the ground exactly.
void EditBench(benchmark::State& state, TerrainModification m, bool mainThreadOnly) {
    static std::unique_ptr<VoxelWorld> world;
    if (!world) {
        DefaultTerrainSettings s;
        world = std::make_unique<VoxelWorld>(s.worldChunks, std::make_shared<DefaultTerrainGenerator>(s));
        TerrainWorkers pool(3);
        world->GenerateAll(&pool);
    }
    SurfaceNetsMesher mesher;
    std::vector<ChunkNeighbourhood> inputs(27);
    ChunkMesh mesh;
    size_t chunks = 0, triangles = 0;
    int i = 0;
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    for (auto _ : state) {
        m.action = (i++ & 1) ? ActionType::Add : ActionType::Dig;
        world->Apply(m);
        std::vector<DirtyChunk> dirty = world->TakeDirty();
        for (size_t k = 0; k < dirty.size(); ++k)
            world->Neighbourhood(dirty[k].coord, inputs[k]);
        chunks = dirty.size();
        if (mainThreadOnly) continue;
        triangles = 0;
        for (size_t k = 0; k < dirty.size(); ++k) {
            mesher.Build(inputs[k], mesh);
            benchmark::DoNotOptimize(BuildChunkCollision(mesh).get());
            triangles += mesh.TriangleCount();
        }
    }
    getrusage(RUSAGE_THREAD, &after);
    state.counters["chunks"] = static_cast<double>(chunks);
    if (!mainThreadOnly) state.counters["triangles"] = static_cast<double>(triangles);
    // Page faults per edit: fresh memory for the arrays an edit copies and the meshes it builds.
    state.counters["faultsPerEdit"] =
        static_cast<double>(after.ru_minflt - before.ru_minflt) / static_cast<double>(state.iterations());
}

Vector3 SurfacePoint(float x, float z) {
    static DefaultTerrainGenerator g{DefaultTerrainSettings{}};
    return {x, g.SurfaceHeight(x, z), z};
}

// A shovel dig (sphere, radius 2.5) inside one chunk, and one on a chunk corner (up to 8 chunks).
void BM_ShovelDigTotal(benchmark::State& state) {
    EditBench(state, Sphere(SurfacePoint(40.3f, 71.6f), 2.5f), false);
}
BENCHMARK(BM_ShovelDigTotal);
void BM_ShovelDigMainThread(benchmark::State& state) {
    EditBench(state, Sphere(SurfacePoint(40.3f, 71.6f), 2.5f), true);
}
BENCHMARK(BM_ShovelDigMainThread);
void BM_ShovelDigOnChunkCornerTotal(benchmark::State& state) {
    EditBench(state, Sphere(SurfacePoint(48.2f, 63.9f), 2.5f), false);
}
BENCHMARK(BM_ShovelDigOnChunkCornerTotal);
void BM_DynamiteBlastTotal(benchmark::State& state) {
    EditBench(state, Sphere(SurfacePoint(112.1f, 79.8f) + Vector3{0, -1.0f, 0}, 4.0f), false);
}
BENCHMARK(BM_DynamiteBlastTotal);
void BM_DynamiteBlastMainThread(benchmark::State& state) {
    EditBench(state, Sphere(SurfacePoint(112.1f, 79.8f) + Vector3{0, -1.0f, 0}, 4.0f), true);
}
BENCHMARK(BM_DynamiteBlastMainThread);

double ThreadCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// The whole path in the running engine: a buffered shovel dig, the frame that applies it and the
// frame that installs meshes and MeshColliders (their shapes prepared on the workers). Reports the
// main thread's CPU per dig beyond two empty frames.
void BM_ShovelDigInEngineMainThread(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "loam-bench-terrain-engine";
    EngineConfig cfg;
    cfg.dataDir = dir;
    cfg.seed = 1;
    cfg.logToConsole = false;
    cfg.logToFile = false;
    double perDig = 0;
    {
        Engine engine(cfg);
        GameObject* go = engine.scene().CreateObject("Terrain");
        auto* t = go->AddComponent<VoxelTerrain>();
        t->workerThreads = static_cast<int>(state.range(0));
        engine.scene().Begin();
        const Vector3 p = SurfacePoint(40.3f, 71.6f);
        engine.Step(2);
        double empty = 0, dig = 0;
        int n = 0;
        for (auto _ : state) {
            // Between frames the game does its other work; the workers mesh meanwhile (a sleep
            // here, which costs the main thread no CPU).
            auto frame = [&] {
                engine.Step(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(6));
            };
            double t0 = ThreadCpuSeconds();
            frame();
            frame();
            double t1 = ThreadCpuSeconds();
            t->ModifyAsyncBuffered(p, BrushType::Sphere, (n & 1) ? ActionType::Add : ActionType::Dig, 1, 0.5f,
                                   2.5f);
            frame();
            frame();
            double t2 = ThreadCpuSeconds();
            empty += t1 - t0;
            dig += t2 - t1;
            ++n;
        }
        perDig = (dig - empty) / n;
    }
    std::filesystem::remove_all(dir);
    state.counters["mainThreadUsPerDig"] = perDig * 1e6;
}
BENCHMARK(BM_ShovelDigInEngineMainThread)->Arg(0)->Arg(2)->ArgName("workers")->Unit(benchmark::kMicrosecond);

// Page faults of the whole process per rebuild of one large chunk (3D noise, ~9,000 triangles)
// in the running terrain with two workers: the mesh, its collision shape and the arrays they
// replace, allocated on one worker and freed on another.
void BM_LargeChunkRebuildFaults(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "loam-bench-terrain-faults";
    EngineConfig cfg;
    cfg.dataDir = dir;
    cfg.logToConsole = false;
    cfg.logToFile = false;
    double faults = 0;
    {
        Engine engine(cfg);
        GameObject* go = engine.scene().CreateObject("Terrain");
        auto* t = go->AddComponent<VoxelTerrain>();
        t->generator = std::make_shared<NoiseField>();
        t->worldChunks = {3, 3, 3};
        t->workerThreads = 2;
        engine.scene().Begin();
        int n = 0;
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        for (auto _ : state) {
            // A small edit in the middle of chunk (1, 1, 1): that chunk alone rebuilds.
            t->Modify({24, 24, 24}, BrushType::Sphere, (n++ & 1) ? ActionType::Add : ActionType::Dig, 0, 0.5f,
                      1.0f);
            engine.Step(1);
        }
        getrusage(RUSAGE_SELF, &after);
        faults =
            static_cast<double>(after.ru_minflt - before.ru_minflt) / static_cast<double>(state.iterations());
        const auto* chunk = t->ChunkObject({1, 1, 1})->GetComponent<TerrainChunk>();
        state.counters["triangles"] = static_cast<double>(chunk->mesh->TriangleCount());
    }
    std::filesystem::remove_all(dir);
    state.counters["faultsPerRebuild"] = faults;
}
BENCHMARK(BM_LargeChunkRebuildFaults)->Unit(benchmark::kMicrosecond);

void BM_GenerateWorld(benchmark::State& state) {
    DefaultTerrainSettings s;
    size_t bytes = 0;
    int nonUniform = 0;
    TerrainWorkers pool(static_cast<int>(state.range(0)) - 1);  // and this thread
    for (auto _ : state) {
        auto gen = std::make_shared<DefaultTerrainGenerator>(s);
        VoxelWorld world(s.worldChunks, gen);
        world.GenerateAll(&pool);
        bytes = world.MemoryBytes();
        nonUniform = world.NonUniformChunks();
    }
    state.counters["voxelMB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["nonUniformChunks"] = nonUniform;
    state.counters["chunks"] = s.worldChunks.x * s.worldChunks.y * s.worldChunks.z;
}
BENCHMARK(BM_GenerateWorld)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Start-up: meshes and collision meshes of every chunk of the generated world, one thread (the
// terrain spreads this over its workers).
void BM_BuildWholeWorld(benchmark::State& state) {
    DefaultTerrainSettings s;
    VoxelWorld world(s.worldChunks, std::make_shared<DefaultTerrainGenerator>(s));
    TerrainWorkers pool(3);
    world.GenerateAll(&pool);
    SurfaceNetsMesher mesher;
    ChunkNeighbourhood n;
    ChunkMesh mesh;
    size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        const ChunkCoord c = world.Size();
        for (int z = 0; z < c.z; ++z)
            for (int y = 0; y < c.y; ++y)
                for (int x = 0; x < c.x; ++x) {
                    world.Neighbourhood({x, y, z}, n);
                    mesher.Build(n, mesh);
                    if (!mesh.Empty()) benchmark::DoNotOptimize(BuildChunkCollision(mesh).get());
                    triangles += mesh.TriangleCount();
                }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_BuildWholeWorld)->Unit(benchmark::kMillisecond);

// Memory after play: the whole world dug over by 400 shovel digs and 40 blasts, all chunks meshed.
void BM_MemoryAfterPlay(benchmark::State& state) {
    DefaultTerrainSettings s;
    size_t voxelBytes = 0, meshBytes = 0;
    TerrainWorkers pool(3);
    for (auto _ : state) {
        VoxelWorld world(s.worldChunks, std::make_shared<DefaultTerrainGenerator>(s));
        world.GenerateAll(&pool);
        for (int i = 0; i < 440; ++i) {
            const float x = 8 + std::fmod(i * 37.7f, 176.0f), z = 8 + std::fmod(i * 53.3f, 176.0f);
            world.Apply(Sphere(SurfacePoint(x, z), i < 400 ? 2.5f : 4.0f));
        }
        voxelBytes = world.MemoryBytes();
        SurfaceNetsMesher mesher;
        ChunkNeighbourhood n;
        ChunkMesh mesh;
        meshBytes = 0;
        const ChunkCoord c = world.Size();
        for (int z = 0; z < c.z; ++z)
            for (int y = 0; y < c.y; ++y)
                for (int x = 0; x < c.x; ++x) {
                    world.Neighbourhood({x, y, z}, n);
                    mesher.Build(n, mesh);
                    if (mesh.Empty()) continue;
                    meshBytes += mesh.vertices.size() * sizeof(TerrainVertex) + mesh.indices.size() * 4 +
                                 BuildChunkCollision(mesh)->memoryBytes();
                }
    }
    state.counters["voxelMB"] = static_cast<double>(voxelBytes) / (1024.0 * 1024.0);
    state.counters["meshAndCollisionMB"] = static_cast<double>(meshBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_MemoryAfterPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EncodeChunk(benchmark::State& state) {
    const VoxelChunk& chunk = CraterWorld().Chunk({1, 1, 1});
    std::vector<uint8_t> out;
    for (auto _ : state) {
        ChunkFile::Encode({1, 1, 1}, chunk, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["fileBytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_EncodeChunk);

// What PersistAll costs the main thread for one edited chunk: encode, write, rename.
void BM_PersistOneChunk(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "loam-bench-terrain";
    std::filesystem::remove_all(dir);
    {
        ChunkStore store(dir);
        const VoxelChunk& chunk = CraterWorld().Chunk({1, 1, 1});
        for (auto _ : state)
            if (!store.Write({1, 1, 1}, chunk)) state.SkipWithError("write failed");
        store.Flush();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PersistOneChunk);

}  // namespace
