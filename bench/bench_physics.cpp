// Physics platform costs: a step with 200 bodies on a terrain-sized mesh, aim rays, sphere
// overlaps, and rebuilding a chunk's collision mesh (the grid this layer uses, and Bullet's BVH
// builds and refit for comparison).
#include <BulletCollision/Gimpact/btGImpactShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace loam {
namespace {

// A terrain chunk: 39 × 39 quads over 32 m × 32 m (3,042 triangles), rolling ±1.5 m; `phase`
// shifts the hills so that successive meshes differ like edited chunks.
TriangleMesh Chunk(float phase = 0) {
    constexpr int n = 39;
    constexpr float size = 32.0f;
    TriangleMesh m;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const float px = x * size / n - size / 2, pz = z * size / n - size / 2;
            m.vertices.push_back({px, 1.5f * std::sin(px * 0.3f + phase) * std::cos(pz * 0.25f), pz});
        }
    const auto at = [](int x, int z) { return static_cast<uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            m.indices.insert(m.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            m.indices.insert(m.indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    return m;
}

struct World200 {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "loam_bench_physics";
    std::unique_ptr<Engine> engine;
    MeshCollider* ground = nullptr;
    std::vector<Rigidbody*> bodies;

    World200() {
        EngineConfig config;
        config.dataDir = dir;
        config.logToConsole = false;
        config.logToFile = false;
        config.seed = 7;
        engine = std::make_unique<Engine>(config);
        engine->AddSubsystem<PhysicsWorld>();
        engine->scene().Begin();
        GameObject* g = engine->scene().CreateObject("chunk");
        g->layer = LayerMask::kTerrain;
        ground = g->AddComponent<MeshCollider>();
        ground->SetMesh(std::make_shared<TriangleMesh>(Chunk()));
        for (int i = 0; i < 200; ++i) {
            GameObject* go = engine->scene().CreateObject("piece");
            go->layer = LayerMask::kSoilPiece;
            if (i % 2)
                go->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
            else
                go->AddComponent<SphereCollider>()->SetRadius(0.1f);
            bodies.push_back(go->AddComponent<Rigidbody>());
        }
        Place();
    }
    ~World200() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    // Three seconds of steps: the bodies land and come to rest on the mesh.
    void Settle() {
        PhysicsWorld& physics = PhysicsWorld::Get();
        for (int i = 0; i < 150; ++i)
            physics.FixedStep(0.02f);
    }
    // A 20 × 10 grid of bodies 1.4 m apart, dropped from 0.5 m to 5.5 m above the hills.
    void Place() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float x = static_cast<float>(i % 20) * 1.4f - 13.3f,
                        z = static_cast<float>(i / 20) * 1.4f - 6.3f;
            bodies[i]->transform().SetPositionAndRotation({x, 2.0f + static_cast<float>(i % 11) * 0.5f, z},
                                                          Quaternion::identity());
            bodies[i]->SetVelocity({});
            bodies[i]->SetAngularVelocity({});
            bodies[i]->WakeUp();
        }
    }
};

// One fixed step, averaged over 3 s cycles in which the bodies fall, land and come to rest.
void BM_Step200BodiesOnMesh(benchmark::State& state) {
    World200 w;
    PhysicsWorld& physics = PhysicsWorld::Get();
    int step = 0;
    for (auto _ : state) {
        if (++step % 150 == 0) {
            state.PauseTiming();
            w.Place();
            state.ResumeTiming();
        }
        physics.FixedStep(0.02f);
    }
}
BENCHMARK(BM_Step200BodiesOnMesh)->Unit(benchmark::kMicrosecond);

// One fixed step with all 200 bodies resting on the mesh but awake (the worst resting case).
void BM_Step200BodiesRestingAwake(benchmark::State& state) {
    World200 w;
    PhysicsWorld& physics = PhysicsWorld::Get();
    for (int i = 0; i < 100; ++i)
        physics.FixedStep(0.02f);
    for (auto _ : state) {
        state.PauseTiming();
        for (Rigidbody* rb : w.bodies)
            rb->WakeUp();
        state.ResumeTiming();
        physics.FixedStep(0.02f);
    }
}
BENCHMARK(BM_Step200BodiesRestingAwake)->Unit(benchmark::kMicrosecond);

// 1,000 aim-like rays of 10 m, from 3 m above the hills, tilted up to 45° off straight down.
void BM_1000RaycastsOnMesh(benchmark::State& state) {
    World200 w;
    const LayerMask terrain = LayerMask::FromLayer(LayerMask::kTerrain);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-14, 14), tilt(-1, 1);
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i)
        rays.emplace_back(Vector3(pos(rng), 3.5f, pos(rng)), Vector3(tilt(rng), -1, tilt(rng)));
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        for (const Ray& r : rays)
            hits += Physics::Raycast(r, hit, 10, terrain);
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hitShare"] =
        static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_1000RaycastsOnMesh)->Unit(benchmark::kMicrosecond);

// One OverlapSphere of radius 1 among the 200 resting bodies (arg 0: bodies' layer only;
// arg 1: every layer, so the terrain mesh is tested too).
void BM_OverlapSphereAmong200(benchmark::State& state) {
    World200 w;
    w.Settle();
    const LayerMask mask =
        state.range(0) ? LayerMask::Everything() : LayerMask::FromLayer(LayerMask::kSoilPiece);
    std::vector<Vector3> centres;
    for (Rigidbody* rb : w.bodies)
        centres.push_back(rb->transform().position());
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += Physics::OverlapSphere(centres[i], 1.0f, mask).size();
        i = (i + 37) % centres.size();
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereAmong200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Replacing a chunk collider's 3,042 triangles through MeshCollider::SetMesh (grid build,
// Bullet object swap, waking what rests on it), the 200 bodies at rest on it.
void BM_MeshColliderSetMesh(benchmark::State& state) {
    World200 w;
    w.Settle();
    std::vector<std::shared_ptr<const TriangleMesh>> meshes = {std::make_shared<TriangleMesh>(Chunk(0)),
                                                               std::make_shared<TriangleMesh>(Chunk(1))};
    size_t i = 0;
    for (auto _ : state)
        w.ground->SetMesh(meshes[++i % 2]);
}
BENCHMARK(BM_MeshColliderSetMesh)->Unit(benchmark::kMicrosecond);

// The main thread's part when the grid was prepared elsewhere: MeshCollider::SetPrepared (Bullet
// object swap, pair cleanup, waking what rests on it; no grid build), the 200 bodies at rest on it.
void BM_MeshColliderSetPrepared(benchmark::State& state) {
    World200 w;
    w.Settle();
    std::vector<std::shared_ptr<const PreparedMeshShape>> shapes = {
        MeshCollider::Prepare(std::make_shared<TriangleMesh>(Chunk(0))),
        MeshCollider::Prepare(std::make_shared<TriangleMesh>(Chunk(1)))};
    size_t i = 0;
    for (auto _ : state)
        w.ground->SetPrepared(shapes[++i % 2]);
}
BENCHMARK(BM_MeshColliderSetPrepared)->Unit(benchmark::kMicrosecond);

// The grid build alone, for the same 3,042 triangles: what MeshCollider::Prepare costs the
// thread it runs on (a terrain worker).
void BM_BuildGridShape(benchmark::State& state) {
    auto mesh = std::make_shared<TriangleMesh>(Chunk());
    for (auto _ : state) {
        auto shape = MeshCollider::Prepare(mesh);
        benchmark::DoNotOptimize(shape->cellCount());
    }
}
BENCHMARK(BM_BuildGridShape)->Unit(benchmark::kMicrosecond);

struct BulletMesh {
    TriangleMesh mesh = Chunk();
    btTriangleIndexVertexArray array;
    BulletMesh() {
        btIndexedMesh im;
        im.m_numTriangles = static_cast<int>(mesh.triangleCount());
        im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
        im.m_triangleIndexStride = 3 * sizeof(uint32_t);
        im.m_numVertices = static_cast<int>(mesh.vertices.size());
        im.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
        im.m_vertexStride = sizeof(Vector3);
        im.m_indexType = PHY_INTEGER;
        im.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(im, PHY_INTEGER);
    }
};

// Bullet's BVH mesh: arg 1 quantized, arg 0 unquantized.
void BM_BuildBulletBvh(benchmark::State& state) {
    BulletMesh m;
    for (auto _ : state) {
        btBvhTriangleMeshShape shape(&m.array, state.range(0) != 0, true);
        benchmark::DoNotOptimize(shape.getOptimizedBvh());
    }
}
BENCHMARK(BM_BuildBulletBvh)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Refitting an existing quantized BVH after the vertices moved (same triangles): only possible
// when an edit keeps the mesh's topology, which remeshing a terrain chunk does not.
void BM_RefitBulletBvh(benchmark::State& state) {
    BulletMesh m;
    btBvhTriangleMeshShape shape(&m.array, true, true);
    btVector3 mn, mx;
    shape.getAabb(btTransform::getIdentity(), mn, mx);
    for (auto _ : state) {
        for (Vector3& v : m.mesh.vertices)
            v.y += 0.001f;
        shape.refitTree(mn - btVector3(0, 1, 0), mx + btVector3(0, 1, 0));
    }
}
BENCHMARK(BM_RefitBulletBvh)->Unit(benchmark::kMicrosecond);

// GImpact's dynamic AABB tree over the same triangles.
void BM_BuildGImpact(benchmark::State& state) {
    BulletMesh m;
    for (auto _ : state) {
        btGImpactMeshShape shape(&m.array);
        shape.updateBound();
        benchmark::DoNotOptimize(shape.getLocalBox());
    }
}
BENCHMARK(BM_BuildGImpact)->Unit(benchmark::kMicrosecond);

// 1,000 rays straight through Bullet's quantized BVH of the same mesh, for comparison with the grid.
void BM_1000RaycastsBulletBvh(benchmark::State& state) {
    BulletMesh m;
    btBvhTriangleMeshShape shape(&m.array, true, true);
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btCollisionObject object;
    object.setCollisionShape(&shape);
    world.addCollisionObject(&object);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-14, 14), tilt(-1, 1);
    std::vector<std::pair<btVector3, btVector3>> rays;
    for (int i = 0; i < 1000; ++i) {
        const btVector3 from(pos(rng), 3.5f, pos(rng));
        rays.emplace_back(from, from + btVector3(tilt(rng), -1, tilt(rng)).normalized() * 10);
    }
    int hits = 0;
    for (auto _ : state)
        for (auto& [from, to] : rays) {
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
    benchmark::DoNotOptimize(hits);
    world.removeCollisionObject(&object);
}
BENCHMARK(BM_1000RaycastsBulletBvh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loam
