#pragma once
// The terrain-digging facility: the component on the scene's terrain object. It owns the voxel
// world, one child object per chunk that has a surface (its TerrainChunk with render and
// collision meshes), the persisted chunk files and the rebuild pipeline.
//
// Each chunk object's collision is a MeshCollider whose shape the workers prepare with the mesh
// (MeshCollider::Prepare); the main thread only installs it (SetPrepared).
//
// Frame contract (all calls on the main thread):
// - Modify applies a modification now; meshes and collision of the affected chunks are rebuilt,
//   and the volume hook has run for them, before it returns.
// - ModifyAsyncBuffered queues a modification. At the terrain phase of the frame the queue is
//   applied to the voxels in call order and the dirty chunks are meshed on the worker threads;
//   the results are installed, in order, at the next frame's terrain phase (or at once with no
//   worker threads). Between the call and the terrain phase nothing of it is visible.
// - After every rebuild of a chunk's collision mesh, the volume hook: count = the chunk's voxels
//   with density > 0; d = count - the chunk's lastSavedVolume; log "Volume difference during
//   save: {0}" with d; volumeHook(d); lastSavedVolume = count. The build of the chunks at start
//   is not a rebuild, so a chunk's first rebuild in a run compares against 0.
//
// Positions are world coordinates; the terrain object may be moved but not rotated or scaled.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/PreparedMeshShape.h"
#include "engine/terrain/ChunkStore.h"
#include "engine/terrain/SurfaceNetsMesher.h"
#include "engine/terrain/TerrainChunk.h"
#include "engine/terrain/TerrainModification.h"
#include "engine/terrain/TerrainWorkers.h"
#include "engine/terrain/VoxelWorld.h"

namespace loam::terrain {

struct TerrainRaycastHit {
    Vector3 point;       // world coordinates
    Vector3 normal;      // unit normal of the triangle hit, facing the ray's origin
    float distance = 0;  // metres from the ray's origin
    GameObject* chunkObject = nullptr;
};

class VoxelTerrain : public Component {
    LOAM_COMPONENT(VoxelTerrain)
public:
    // Set before creation.
    ChunkCoord worldChunks{12, 6, 12};                  // extent in chunks of 16 m
    uint64_t seed = 1;                                  // of the default generator
    std::shared_ptr<const TerrainGenerator> generator;  // null: DefaultTerrainGenerator
    std::string dataFolder = "terrain";                 // under Application::PersistentDataPath()
    int workerThreads = 2;                              // 0: all meshing on the main thread
    int terrainLayer = -1;  // layer of the chunk objects; -1: the layer named "terrain"
    // Receives each chunk's increase of empty voxels (the volume hook); may be empty.
    std::function<void(float)> volumeHook;
    // Receives the same increase with the chunk it comes from, right after volumeHook; may be empty.
    std::function<void(ChunkCoord, float)> chunkVolumeHook;
    // Streaming of the first build. 0: every chunk is meshed, with its collision, before
    // creation returns. Otherwise the chunks within streamStartRadius metres of the viewer are,
    // and the others follow, this many per terrain phase, nearest the viewer first (installed at
    // the next phase, like buffered edits: the same frames give the same picture in every run).
    int streamChunksPerStep = 0;
    float streamStartRadius = 24;

    void Modify(Vector3 position, BrushType brush, ActionType action, int textureIndex, float opacity,
                float size, float stalagmiteHeight = 8, bool stalagmiteUpsideDown = false,
                bool opacityIsTarget = false);
    void ModifyAsyncBuffered(Vector3 position, BrushType brush, ActionType action, int textureIndex,
                             float opacity, float size, float stalagmiteHeight = 8,
                             bool stalagmiteUpsideDown = false, bool opacityIsTarget = false,
                             std::function<void()> onApplied = {});
    void Modify(const TerrainModification& m);
    void ModifyAsyncBuffered(const TerrainModification& m, std::function<void()> onApplied = {});
    // Writes every chunk changed since it was last written: each file is replaced before this
    // returns. Asked while buffered modifications wait for the terrain phase, it also writes what
    // they change once they are applied (at that phase, on the worker threads; replaced before the
    // frame ends, or when the terrain is destroyed first). Asked from the terrain phase itself (a
    // buffered edit's onApplied callback), its files are written the same way: replaced before
    // that frame ends.
    void PersistAll();
    // As PersistAll, but the files are written at the terrain phases from this frame's on, at
    // most `chunksPerStep` a phase, so that an edit over many chunks (a blast) does not stall one
    // frame with their writes. Chunks still waiting when the terrain is destroyed are written then;
    // a PersistAll meanwhile writes them at once.
    void PersistAllOverSteps(int chunksPerStep = 2);
    // Chunks changed and not yet written (what a PersistAll would write now).
    int UnsavedChunks() const;
    // Removes every persisted chunk file. The terrain in play stays as it is; chunks changed
    // from now on are persisted again by the next PersistAll.
    void DeleteAllPersistedData();
    // Waits until every persisted chunk file has also been flushed to the disk.
    void FlushPersistedToDisk();

    // Nearest surface hit by the segment (world coordinates, any direction length), from the
    // chunks' installed collision shapes (the triangles the physics sees, without its pose sync).
    [[nodiscard]] bool Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                               TerrainRaycastHit& hit) const;
    // Trilinear density (metres, > 0 empty) at a world point.
    float DensityAt(Vector3 worldPosition) const;

    VoxelWorld& world() { return *world_; }
    const VoxelWorld& world() const { return *world_; }
    std::filesystem::path PersistFolder() const;
    // The chunk's object, or null when the chunk has never had a surface.
    GameObject* ChunkObject(ChunkCoord c) const;
    int PendingBuffered() const { return static_cast<int>(buffered_.size()); }

    // A rebuild job that failed on a worker (an exception) leaves its chunk as it was; the first
    // such failure is logged, kept here ("" while none) and raised once, on the main thread at
    // the installation of its batch, through workerFailed.
    [[nodiscard]] std::string WorkerFailure() const;
    Event<const std::string&> workerFailed;

    // Where the player sees from (world coordinates), for the order of streaming. Until told, the
    // main camera's position at each terrain phase (without one: the world's centre).
    void SetViewer(Vector3 worldPosition);
    // Chunks whose first build has not been started yet (0 once everything has arrived).
    int ChunksToStream() const { return static_cast<int>(unbuilt_.size()); }

    // The terrain phase of the frame (called by the terrain subsystem).
    void Step();
    // Installs every rebuild still running on the workers (waits for them).
    void FinishPending();
    // Waits for the chunk files the terrain phase is writing on the workers (called at the end
    // of every frame; a chunk whose write failed stays unsaved for the next PersistAll).
    void FinishPersist();

    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Job {
        ChunkCoord coord;
        uint8_t flags;
        int emptyCount;  // of the chunk's voxels when meshed
        ChunkNeighbourhood input;
        std::shared_ptr<ChunkMesh> mesh;
        std::shared_ptr<const PreparedMeshShape> collision;  // with a shape rebuild
    };
    struct Batch {
        std::vector<Job> jobs;
        std::vector<std::function<void()>> callbacks;
        JobGroup group;
    };

    Vector3 ToLocal(Vector3 world) const;
    std::shared_ptr<Batch> MakeBatch(std::vector<DirtyChunk> dirty);
    void Run(const std::shared_ptr<Batch>& batch);  // on the workers, or inline without them
    void Wait(Batch& batch);
    void Install(Batch& batch);
    void InstallJob(Job& job);
    void RunVolumeHook(ChunkCoord c, int emptyCount);
    void RaiseWorkerFailure();  // once, on the main thread
    bool Threaded() const { return workers_ && workers_->ThreadCount() > 0; }
    Vector3 ViewerLocal() const;  // the viewer in the terrain's frame
    // The first build: everything now, or the chunks near the viewer now and the rest queued.
    void BuildAtStart();
    // Starts the first build of the next streamChunksPerStep chunks, nearest the viewer first.
    void StreamMore();
    void NoteBuilt(ChunkCoord c);
    // Applies the queued modifications to the voxels (in call order); returns their callbacks.
    std::vector<std::function<void()>> ApplyBuffered();
    GameObject& ChunkObjectFor(ChunkCoord c);
    static void BuildJob(Job& job);
    // The persist asked for the frame's buffered edits: each changed chunk's voxels (a shared,
    // copy-on-write snapshot) encoded and written on the workers, waited for by FinishPersist.
    void StartPersist();
    struct PersistWrite {
        ChunkCoord coord;
        VoxelChunk voxels;
        bool ok = false;
    };
    struct PersistBatch {
        std::vector<PersistWrite> writes;
        JobGroup group;
    };

    std::unique_ptr<VoxelWorld> world_;
    std::unique_ptr<ChunkStore> store_;
    std::unique_ptr<TerrainWorkers> workers_;  // with no threads, jobs run where they are submitted
    bool failureRaised_ = false;
    std::vector<ChunkCoord> unbuilt_;  // chunks whose first build is still to come
    std::vector<uint8_t> built_;       // per chunk index: its first build has started
    bool viewerSet_ = false;
    Vector3 viewer_;
    std::vector<Ref<GameObject>> chunkObjects_;  // per chunk index, null until it has a surface
    std::vector<std::pair<TerrainModification, std::function<void()>>> buffered_;
    bool persistAfterBuffered_ = false;
    bool inTerrainPhase_ = false;  // installing the previous phase's rebuilds (their callbacks)
    int persistPerStep_ = 0;       // PersistAllOverSteps is writing this many chunks a phase
    int persistCursor_ = 0;        // its next chunk, as a linear index (x fastest, then y, then z)
    // Writes unsaved chunks from the cursor on, at most `maxChunks` (-1: all, from the start).
    void PersistSome(int maxChunks);  // PersistAll was asked with buffered modifications queued
    std::vector<std::shared_ptr<Batch>> pending_;
    std::unique_ptr<PersistBatch> persisting_;  // chunk files being written this frame
    // Meshes and shapes replaced at installations, released on a worker with the next batch so
    // that the main thread does not free them (with worker threads only).
    std::vector<std::shared_ptr<const void>> retired_;
};

}  // namespace loam::terrain
