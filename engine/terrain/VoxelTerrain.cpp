#include "engine/terrain/VoxelTerrain.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/storage/StorageSubsystem.h"
#include "engine/terrain/ChunkCollision.h"
#include "engine/terrain/DefaultTerrainGenerator.h"
#include "engine/terrain/TerrainSubsystem.h"

namespace loam::terrain {
namespace {

SurfaceNetsMesher& ThreadMesher() {
    thread_local std::unique_ptr<SurfaceNetsMesher> mesher = std::make_unique<SurfaceNetsMesher>();
    return *mesher;
}

TerrainModification MakeModification(Vector3 position, BrushType brush, ActionType action, int textureIndex,
                                     float opacity, float size, float stalagmiteHeight, bool upsideDown,
                                     bool opacityIsTarget) {
    TerrainModification m;
    m.position = position;
    m.brush = brush;
    m.action = action;
    m.textureIndex = textureIndex;
    m.opacity = opacity;
    m.size = size;
    m.stalagmiteHeight = stalagmiteHeight;
    m.stalagmiteUpsideDown = upsideDown;
    m.opacityIsTarget = opacityIsTarget;
    return m;
}

}  // namespace

void VoxelTerrain::OnCreate() {
    if (!generator) {
        DefaultTerrainSettings s;
        s.seed = seed;
        s.worldChunks = worldChunks;
        generator = std::make_shared<DefaultTerrainGenerator>(s);
    }
    if (terrainLayer < 0) terrainLayer = std::max(0, LayerMask::NameToLayer("terrain"));
    world_ = std::make_unique<VoxelWorld>(worldChunks, generator);
    workers_ = std::make_unique<TerrainWorkers>(std::max(0, workerThreads));
    world_->GenerateAll(workers_.get());

    // Persisted chunks replace the generated ones.
    store_ = std::make_unique<ChunkStore>(PersistFolder());
    for (ChunkCoord c : store_->List()) {
        if (!world_->Contains(c)) {
            Log::Warning("Terrain chunk file for chunk {0} {1} {2} lies outside the world and is ignored",
                         c.x, c.y, c.z);
            continue;
        }
        VoxelChunk& chunk = world_->Chunk(c);
        if (store_->Read(c, chunk)) chunk.modified = true;
    }

    chunkObjects_.assign(static_cast<size_t>(world_->Size().x) * world_->Size().y * world_->Size().z,
                         nullptr);
    BuildAtStart();

    Engine* engine = Engine::CurrentOrNull();
    if (engine) {
        auto* sub = engine->GetSubsystem<TerrainSubsystem>();
        if (!sub) sub = &engine->AddSubsystem<TerrainSubsystem>();
        sub->Register(this);
    }
}

void VoxelTerrain::SetViewer(Vector3 worldPosition) {
    viewer_ = worldPosition;
    viewerSet_ = true;
}

Vector3 VoxelTerrain::ViewerLocal() const {
    if (viewerSet_) return ToLocal(viewer_);
    if (Camera* eye = Camera::main()) return ToLocal(eye->transform().position());
    const ChunkCoord s = world_->Size();
    return Vector3{static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.z)} *
           (0.5f * kChunkWorldSize);
}

void VoxelTerrain::NoteBuilt(ChunkCoord c) {
    const ChunkCoord s = world_->Size();
    built_[(static_cast<size_t>(c.z) * s.y + c.y) * s.x + c.x] = 1;
}

void VoxelTerrain::BuildAtStart() {
    const ChunkCoord s = world_->Size();
    built_.assign(static_cast<size_t>(s.x) * s.y * s.z, 0);
    (void)world_->TakeDirty();
    // The first build of a chunk: mesh and collision, without the volume hook.
    std::vector<DirtyChunk> now;
    const Vector3 viewer = ViewerLocal();
    for (int z = 0; z < s.z; ++z)
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x) {
                const ChunkCoord c{x, y, z};
                const Vector3 lo{x * kChunkWorldSize, y * kChunkWorldSize, z * kChunkWorldSize};
                const Vector3 nearest =
                    Vector3::Min(Vector3::Max(viewer, lo), lo + Vector3::one() * kChunkWorldSize);
                if (streamChunksPerStep <= 0 || Vector3::Distance(nearest, viewer) <= streamStartRadius) {
                    now.push_back({c, kDirtyMesh | kDirtyShape});
                    NoteBuilt(c);
                } else {
                    unbuilt_.push_back(c);
                }
            }
    auto batch = MakeBatch(std::move(now));
    Run(batch);
    Wait(*batch);
    RaiseWorkerFailure();
    for (Job& job : batch->jobs) {
        if (!job.mesh || job.mesh->Empty()) continue;
        job.emptyCount = -1;
        InstallJob(job);
    }
}

void VoxelTerrain::StreamMore() {
    // Chunks an edit built meanwhile have arrived already.
    const ChunkCoord s = world_->Size();
    std::erase_if(unbuilt_, [&](ChunkCoord c) {
        return built_[(static_cast<size_t>(c.z) * s.y + c.y) * s.x + c.x] != 0;
    });
    if (unbuilt_.empty()) return;
    // Nearest first by the distance of the chunk's centre; ties by position in the list, so the
    // order is the same in every run.
    const Vector3 viewer = ViewerLocal();
    auto distanceSq = [&](ChunkCoord c) {
        const Vector3 centre =
            (Vector3{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)} +
             Vector3::one() * 0.5f) *
            kChunkWorldSize;
        return (centre - viewer).sqrMagnitude();
    };
    const size_t count = std::min(unbuilt_.size(), static_cast<size_t>(streamChunksPerStep));
    std::stable_sort(unbuilt_.begin(), unbuilt_.end(),
                     [&](ChunkCoord a, ChunkCoord b) { return distanceSq(a) < distanceSq(b); });
    std::vector<DirtyChunk> next;
    next.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        next.push_back({unbuilt_[i], kDirtyMesh | kDirtyShape});
        NoteBuilt(unbuilt_[i]);
    }
    unbuilt_.erase(unbuilt_.begin(), unbuilt_.begin() + static_cast<std::ptrdiff_t>(count));
    auto batch = MakeBatch(std::move(next));
    for (Job& job : batch->jobs)
        job.emptyCount = -1;  // a first build runs no volume hook
    Run(batch);
    if (Threaded())
        pending_.push_back(std::move(batch));
    else
        Install(*batch);
}

void VoxelTerrain::OnDestroy() {
    FinishPersist();
    // The chunk objects go with this object: finish the running jobs but install nothing.
    for (auto& b : pending_)
        Wait(*b);
    pending_.clear();
    // A persist was asked for modifications that never reached a terrain phase: they are the
    // player's last edits, so they reach the disk (voxels only; nothing is meshed any more).
    if (world_ && (persistAfterBuffered_ || persistPerStep_ > 0)) {
        (void)ApplyBuffered();
        (void)world_->TakeDirty();
        PersistAll();
    }
    buffered_.clear();
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* sub = engine->GetSubsystem<TerrainSubsystem>()) sub->Unregister(this);
    workers_.reset();
    retired_.clear();
    if (store_) store_->Flush();
}

std::filesystem::path VoxelTerrain::PersistFolder() const {
    return Application::PersistentDataPath() / dataFolder;
}

Vector3 VoxelTerrain::ToLocal(Vector3 p) const {
    return p - transform().position();
}

GameObject* VoxelTerrain::ChunkObject(ChunkCoord c) const {
    if (!world_ || !world_->Contains(c)) return nullptr;
    const ChunkCoord s = world_->Size();
    return chunkObjects_[(static_cast<size_t>(c.z) * s.y + c.y) * s.x + c.x].Get();
}

GameObject& VoxelTerrain::ChunkObjectFor(ChunkCoord c) {
    const ChunkCoord s = world_->Size();
    Ref<GameObject>& slot = chunkObjects_[(static_cast<size_t>(c.z) * s.y + c.y) * s.x + c.x];
    if (!slot) {
        GameObject* go =
            gameObject().scene().CreateObject(fmt::format("Chunk {0} {1} {2}", c.x, c.y, c.z), &transform());
        go->layer = terrainLayer;
        go->tag = "Terrain";
        go->transform().SetLocalPosition(
            {c.x * kChunkWorldSize, c.y * kChunkWorldSize, c.z * kChunkWorldSize});
        go->AddComponent<TerrainChunk>()->coord = c;
        slot = go;
    }
    return *slot;
}

void VoxelTerrain::Modify(Vector3 position, BrushType brush, ActionType action, int textureIndex,
                          float opacity, float size, float stalagmiteHeight, bool stalagmiteUpsideDown,
                          bool opacityIsTarget) {
    Modify(MakeModification(position, brush, action, textureIndex, opacity, size, stalagmiteHeight,
                            stalagmiteUpsideDown, opacityIsTarget));
}

void VoxelTerrain::ModifyAsyncBuffered(Vector3 position, BrushType brush, ActionType action, int textureIndex,
                                       float opacity, float size, float stalagmiteHeight,
                                       bool stalagmiteUpsideDown, bool opacityIsTarget,
                                       std::function<void()> onApplied) {
    ModifyAsyncBuffered(MakeModification(position, brush, action, textureIndex, opacity, size,
                                         stalagmiteHeight, stalagmiteUpsideDown, opacityIsTarget),
                        std::move(onApplied));
}

void VoxelTerrain::Modify(const TerrainModification& m) {
    if (!world_) return;
    FinishPending();  // earlier rebuilds go in first, so results stay in order
    TerrainModification local = m;
    local.position = ToLocal(m.position);
    world_->Apply(local);
    if (!world_->HasDirty()) return;
    auto batch = MakeBatch(world_->TakeDirty());
    Run(batch);
    Wait(*batch);
    Install(*batch);
}

void VoxelTerrain::ModifyAsyncBuffered(const TerrainModification& m, std::function<void()> onApplied) {
    if (!world_) return;
    TerrainModification local = m;
    local.position = ToLocal(m.position);
    buffered_.emplace_back(local, std::move(onApplied));
}

void VoxelTerrain::Step() {
    if (!world_) return;
    RaiseWorkerFailure();
    // Rebuilds started at the previous terrain phase are installed now, in order (their edits'
    // callbacks may ask for a persist: written on the workers below, like the frame's edits).
    inTerrainPhase_ = true;
    FinishPending();
    inTerrainPhase_ = false;
    if (!buffered_.empty() || world_->HasDirty()) {
        std::vector<std::function<void()>> callbacks = ApplyBuffered();
        // The voxels are what is persisted: a persist asked for these edits writes them on the
        // workers while the frame goes on, and the frame waits for them at its end (EndFrame),
        // without waiting for their meshes.
        if (persistAfterBuffered_) StartPersist();
        auto batch = MakeBatch(world_->TakeDirty());
        batch->callbacks = std::move(callbacks);
        Run(batch);
        if (Threaded()) {
            pending_.push_back(std::move(batch));
        } else {
            Install(*batch);
        }
    }
    if (persistAfterBuffered_) StartPersist();  // asked by a callback, with no edit in this frame
    if (persistPerStep_ > 0) PersistSome(persistPerStep_);
    // After the edits, whose chunks then need no first build of their own.
    if (!unbuilt_.empty()) StreamMore();
}

std::vector<std::function<void()>> VoxelTerrain::ApplyBuffered() {
    std::vector<std::function<void()>> callbacks;
    for (auto& [m, cb] : buffered_) {
        world_->Apply(m);
        if (cb) callbacks.push_back(std::move(cb));
    }
    buffered_.clear();
    return callbacks;
}

void VoxelTerrain::FinishPending() {
    std::vector<std::shared_ptr<Batch>> pending = std::move(pending_);
    pending_.clear();
    for (auto& b : pending) {
        Wait(*b);
        Install(*b);
    }
}

std::shared_ptr<VoxelTerrain::Batch> VoxelTerrain::MakeBatch(std::vector<DirtyChunk> dirty) {
    auto batch = std::make_shared<Batch>();
    batch->jobs.resize(dirty.size());
    for (size_t i = 0; i < dirty.size(); ++i) {
        Job& job = batch->jobs[i];
        job.coord = dirty[i].coord;
        job.flags = dirty[i].flags;
        job.emptyCount = world_->Chunk(job.coord).EmptyCount();
        world_->Neighbourhood(job.coord, job.input);
        NoteBuilt(job.coord);
    }
    return batch;
}

void VoxelTerrain::BuildJob(Job& job) {
    auto mesh = std::make_shared<ChunkMesh>();
    ThreadMesher().Build(job.input, *mesh);
    if (job.flags & kDirtyShape) job.collision = BuildChunkCollision(*mesh);
    job.mesh = std::move(mesh);
    // The snapshots stay until the installation: only the main thread copies and drops them, so
    // the reference counts of the voxel arrays stay in its cache instead of bouncing between
    // cores at every edit. Nothing edits the voxels while a batch is pending (Step and Modify
    // install first).
}

void VoxelTerrain::Run(const std::shared_ptr<Batch>& batch) {
    std::vector<std::function<void()>> jobs;
    jobs.reserve(batch->jobs.size());
    for (size_t i = 0; i < batch->jobs.size(); ++i)
        jobs.push_back([batch, i] { BuildJob(batch->jobs[i]); });
    workers_->SubmitAll(std::move(jobs), &batch->group);
    // Not part of the batch: nobody waits for it, and only a worker thread runs it.
    if (!retired_.empty()) workers_->Submit([retired = std::move(retired_)]() mutable { retired.clear(); });
    retired_.clear();
}

void VoxelTerrain::Wait(Batch& batch) {
    workers_->Wait(batch.group);
}

void VoxelTerrain::Install(Batch& batch) {
    RaiseWorkerFailure();
    for (Job& job : batch.jobs)
        InstallJob(job);
    for (auto& cb : batch.callbacks)
        cb();
}

void VoxelTerrain::RaiseWorkerFailure() {
    if (failureRaised_ || !workers_->Failed()) return;
    failureRaised_ = true;
    workerFailed.Invoke(workers_->FirstFailure());
}

std::string VoxelTerrain::WorkerFailure() const {
    return workers_ ? workers_->FirstFailure() : std::string();
}

void VoxelTerrain::InstallJob(Job& job) {
    job.input = ChunkNeighbourhood{};
    if (!job.mesh) return;  // its job failed: the chunk keeps what it had
    const bool hasSurface = job.mesh && !job.mesh->Empty();
    GameObject* go = ChunkObject(job.coord);
    if (!go && hasSurface) go = &ChunkObjectFor(job.coord);
    if (go) {
        auto* chunk = go->GetComponent<TerrainChunk>();
        std::shared_ptr<const ChunkMesh> oldMesh = std::exchange(chunk->mesh, std::move(job.mesh));
        ++chunk->meshRevision;
        std::shared_ptr<const PreparedMeshShape> oldCollision;
        if (job.flags & kDirtyShape) {
            oldCollision = std::exchange(chunk->collision, job.collision);
            auto* collider = go->GetComponent<MeshCollider>();
            if (!collider) collider = go->AddComponent<MeshCollider>();
            collider->SetPrepared(std::move(job.collision));
        }
        if (Threaded()) {
            if (oldMesh) retired_.push_back(std::move(oldMesh));
            if (oldCollision) retired_.push_back(std::move(oldCollision));
        }
    }
    if ((job.flags & kDirtyShape) && job.emptyCount >= 0) RunVolumeHook(job.coord, job.emptyCount);
}

void VoxelTerrain::RunVolumeHook(ChunkCoord c, int emptyCount) {
    VoxelChunk& chunk = world_->Chunk(c);
    const float count = static_cast<float>(emptyCount);
    const float d = count - chunk.lastSavedVolume;
    // Counts are whole numbers, so the integer's digits are the text "{0}" gives the float; made by
    // hand, because fmt's float path costs the main thread microseconds per chunk.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), static_cast<int>(d)).ptr;
    Log::Write(LogLevel::Info, "Volume difference during save: " + std::string(digits, end));
    if (volumeHook) volumeHook(d);
    if (chunkVolumeHook) chunkVolumeHook(c, d);
    chunk.lastSavedVolume = count;
}

void VoxelTerrain::StartPersist() {
    persistAfterBuffered_ = false;
    FinishPersist();
    if (!Threaded()) return PersistAll();
    auto batch = std::make_unique<PersistBatch>();
    const ChunkCoord s = world_->Size();
    for (int z = 0; z < s.z; ++z)
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x) {
                VoxelChunk& chunk = world_->Chunk({x, y, z});
                if (!chunk.unsaved) continue;
                batch->writes.push_back({{x, y, z}, chunk, false});
                chunk.unsaved = false;  // set again by FinishPersist if the write fails
            }
    if (batch->writes.empty()) return;
    StorageSubsystem::AttachToEngine();  // here, on the main thread, not from a worker's write
    std::vector<std::function<void()>> jobs;
    jobs.reserve(batch->writes.size());
    ChunkStore* store = store_.get();
    for (PersistWrite& w : batch->writes)
        jobs.push_back([store, &w] { w.ok = store->Write(w.coord, w.voxels); });
    workers_->SubmitAll(std::move(jobs), &batch->group);
    persisting_ = std::move(batch);
}

void VoxelTerrain::FinishPersist() {
    if (!persisting_) return;
    workers_->Wait(persisting_->group);
    for (const PersistWrite& w : persisting_->writes)
        if (!w.ok && world_) world_->Chunk(w.coord).unsaved = true;
    persisting_.reset();
}

void VoxelTerrain::PersistAll() {
    if (!world_) return;
    if (inTerrainPhase_ && Threaded()) {
        persistAfterBuffered_ = true;  // written on the workers at this phase, waited for at EndFrame
        return;
    }
    FinishPersist();
    persistAfterBuffered_ = !buffered_.empty();
    persistPerStep_ = 0;
    PersistSome(-1);
}

void VoxelTerrain::PersistAllOverSteps(int chunksPerStep) {
    if (!world_) return;
    persistPerStep_ = std::max(1, chunksPerStep);
    persistCursor_ = 0;
}

void VoxelTerrain::PersistSome(int maxChunks) {
    // One pass over the chunks in order, from where the previous phase stopped: a chunk that
    // cannot be written (logged by the store) stays unsaved for the next PersistAll and does not
    // hold the pass up.
    const ChunkCoord s = world_->Size();
    const int total = s.x * s.y * s.z;
    if (maxChunks < 0) persistCursor_ = 0;
    int written = 0;
    for (; persistCursor_ < total; ++persistCursor_) {
        const int i = persistCursor_;
        const ChunkCoord c{i % s.x, (i / s.x) % s.y, i / (s.x * s.y)};
        VoxelChunk& chunk = world_->Chunk(c);
        if (!chunk.unsaved) continue;
        if (maxChunks >= 0 && written >= maxChunks) return;
        if (store_->Write(c, chunk)) chunk.unsaved = false;
        ++written;
    }
    persistCursor_ = 0;
    persistPerStep_ = 0;
}

int VoxelTerrain::UnsavedChunks() const {
    if (!world_) return 0;
    int n = 0;
    const ChunkCoord s = world_->Size();
    for (int z = 0; z < s.z; ++z)
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x)
                if (world_->Chunk({x, y, z}).unsaved) ++n;
    return n;
}

void VoxelTerrain::DeleteAllPersistedData() {
    if (!world_) return;
    FinishPersist();
    persistAfterBuffered_ = false;
    persistPerStep_ = 0;
    store_->DeleteAll();
    const ChunkCoord s = world_->Size();
    for (int z = 0; z < s.z; ++z)
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x) {
                VoxelChunk& chunk = world_->Chunk({x, y, z});
                chunk.modified = false;
                chunk.unsaved = false;
            }
}

void VoxelTerrain::FlushPersistedToDisk() {
    FinishPersist();
    if (store_) store_->Flush();
}

float VoxelTerrain::DensityAt(Vector3 worldPosition) const {
    return world_ ? world_->DensityAt(ToLocal(worldPosition)) : 1.0f;
}

bool VoxelTerrain::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                           TerrainRaycastHit& hit) const {
    if (!world_) return false;
    const float len = direction.magnitude();
    if (len < 1e-12f || !(maxDistance > 0)) return false;
    const Vector3 dir = direction / len;
    const Vector3 o = ToLocal(origin);
    const ChunkCoord s = world_->Size();
    const float worldDiagonal =
        std::sqrt(static_cast<float>(s.x * s.x + s.y * s.y + s.z * s.z)) * kChunkWorldSize;
    // A ray that starts outside the world: up to the world's box first.
    maxDistance = std::min(maxDistance, Vector3::Distance(o, Vector3{}) + 2 * worldDiagonal);
    const Vector3 end = o + dir * maxDistance;
    const Vector3 lo = Vector3::Min(o, end), hi = Vector3::Max(o, end);
    auto chunkRange = [&](float a, float b, int n, int& c0, int& c1) {
        c0 = std::max(0, static_cast<int>(std::floor((a + 0.5f) / kChunkWorldSize)) - 1);
        c1 = std::min(n - 1, static_cast<int>(std::floor((b + 0.5f) / kChunkWorldSize)));
        return c0 <= c1;
    };
    int x0, x1, y0, y1, z0, z1;
    if (!chunkRange(lo.x, hi.x, s.x, x0, x1) || !chunkRange(lo.y, hi.y, s.y, y0, y1) ||
        !chunkRange(lo.z, hi.z, s.z, z0, z1))
        return false;
    float best = maxDistance;
    bool found = false;
    for (int z = z0; z <= z1; ++z)
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                GameObject* go = ChunkObject({x, y, z});
                if (!go) continue;
                const auto& col = go->GetComponent<TerrainChunk>()->collision;
                if (!col) continue;
                const Vector3 chunkOrigin{x * kChunkWorldSize, y * kChunkWorldSize, z * kChunkWorldSize};
                MeshRayHit h;
                if (col->Raycast(o - chunkOrigin, dir, best, h) && h.distance < best) {
                    best = h.distance;
                    found = true;
                    hit.distance = h.distance;
                    hit.normal = h.normal;
                    hit.point = origin + dir * h.distance;
                    hit.chunkObject = go;
                }
            }
    return found;
}

}  // namespace loam::terrain
