#pragma once
// The soil road's parts on the wheel loader's bucket: the digger at the cutting edge, the fill
// with its heap (a blend-shaped mound inside the bucket), the unloader with its spawn points at
// the lip, the dust points. The bucket's frame: x across, y up, z forward out of the lip; the
// unloader reads the bucket's pitch (its Euler x: tipped forward is positive).
//
// The tuning (BucketTuning) is what the soil-road tests measure: driving the bucket into level
// soil at digging speed fills it in 10-20 s, every chunk's rebuild stays below the volume hook's
// limit of 10 voxels, and a full bucket empties in a few seconds at full tilt.
#include <functional>

#include "content/SoilLook.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector.h"

namespace loam::game {
class BucketTerrainDiggerScript;
class DirtFilnessManagerScript;
class BucketSoilSpawnerManager;
}  // namespace loam::game

namespace loam {
class MeshRenderer;
}

namespace loam::content {

struct BucketTuning {
    // Capacity in units (voxels of 0.125 m³): 140. Pushed into level soil at the digging speed
    // (0.8 m/s), the dig below fills it in 10-18 s, depending on how deep the voxel layers sit
    // under the surface (measured: 11.0, 10.4, 14.5, 17.7 s for layers 0, 0.1, 0.2, 0.3 m down,
    // the cutting edge held 0.2 m in the soil; with a layer 0.4 m down the cut surface drops out
    // of the check box and the bucket must be lowered further to go on).
    static constexpr int kCapacity = 140;
    // The dig: a sphere of 0.5 m at strength 0.02 every 0.1 s (with the facility's 1 m reach, it
    // lowers the soil by up to 6 cm over a disc of 1.5 m radius). Every chunk's rebuild then
    // empties 1-6 voxels, well under the volume hook's limit of 10.
    static constexpr float kDigSize = 0.5f;
    static constexpr float kDigOpacity = 0.02f;
    // The terrain check box: the bucket's width, from 0.15 m below the cutting edge to 0.45 m
    // above it: it meets the surface while the edge is between 0.15 m above the ground (lowered;
    // carried, the edge rides 0.4 m up, and a bouncing machine must not dig) and 0.45 m in it (a
    // box wholly inside the ground touches no surface).
    static constexpr Vector3 kCheckHalfExtents{1.1f, 0.3f, 0.5f};
    static constexpr Vector3 kCheckOffset{0, 0.15f, 0};
    // The ore lookup box (full size), around the cutting edge.
    static constexpr Vector3 kOreBoxSize{2.0f, 1.6f, 1.6f};
    static constexpr Vector3 kOreBoxCentre{0, -0.4f, 0};
    // Unloading: one piece every 0.4 s just tipped to 0.08 s at full tilt (a full bucket in ~11 s).
    static constexpr float kMinSpawnInterval = 0.08f;
    static constexpr float kMaxSpawnInterval = 0.4f;
    // The loader's speed while its bucket is in the ground.
    static constexpr float kDiggingSpeed = 0.8f;
};

struct BucketRigOptions {
    std::function<bool()> isMovingForward;  // the vehicle
    // The bucket's inside, in its frame: floor centre, width (x) and depth (z) of the heap.
    Vector3 floorCentre{0, 0.1f, -0.4f};
    float heapWidth = 2.0f;
    float heapDepth = 1.0f;
    float heapHeight = 0.55f;
    // The cutting edge (the dig point) in the bucket's frame.
    Vector3 cuttingEdge{0, -0.15f, 0.45f};
};

struct BucketRig {
    game::BucketTerrainDiggerScript* digger = nullptr;
    game::DirtFilnessManagerScript* fill = nullptr;
    game::BucketSoilSpawnerManager* unloader = nullptr;
    MeshRenderer* heap = nullptr;
};

// Builds the parts as children of `bucket` (before the scene begins, or while it runs).
BucketRig AttachBucketRig(Scene& scene, Transform& bucket, const SoilLook& look,
                          const BucketRigOptions& options);

}  // namespace loam::content
