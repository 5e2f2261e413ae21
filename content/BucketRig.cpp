/*
 * Hangs the digging, filling and tipping parts on a bucket and wires them to each other. The
 * digger is built first, because the fill and the unloader both take a pointer to it; the heap's
 * renderer comes before the fill for the same reason. Sizes and rates come from BucketTuning, the
 * bucket's shape from the options, and materials, dust and sounds from the SoilLook. The returned
 * struct holds plain pointers to components that live on the bucket or its children.
 */
#include "content/BucketRig.h"

#include "content/BucketHeapMesh.h"
#include "content/SoilPieceTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/loader/BucketSoilSpawnerManager.h"
#include "game/loader/BucketTerrainDiggerScript.h"
#include "game/loader/DirtFilnessManagerScript.h"

namespace loam::content {

using namespace loam::game;

namespace {

GameObject* Child(Scene& scene, const char* name, Transform& parent, Vector3 local) {
    GameObject* go = scene.CreateObject(name, &parent);
    go->transform().SetLocalPosition(local);
    go->transform().SetLocalRotation(Quaternion::identity());
    return go;
}

BucketTerrainDiggerScript* AddDigger(Scene& scene, Transform& bucket, const BucketRigOptions& options) {
    GameObject* edge = Child(scene, "BucketDigPoint", bucket, options.cuttingEdge);
    auto* digger = edge->AddComponent<BucketTerrainDiggerScript>();
    digger->size = BucketTuning::kDigSize;
    digger->opacity = BucketTuning::kDigOpacity;
    digger->sizeOfBoxChecker = BucketTuning::kCheckHalfExtents;
    digger->positionOfBoxChecker = BucketTuning::kCheckOffset;
    // Terrain and the ore areas are both in the mask; a layer left out of it would be ignored by
    // whatever query uses the mask.
    digger->layerMask = LayerMask::FromLayer(LayerMask::kTerrain) | LayerMask::FromLayer(kOreAreaLayer);
    digger->vehicleController = options.isMovingForward;
    // A shape only: disabled, so it is in no physics query itself.
    auto* oreBox = edge->AddComponent<BoxCollider>();
    oreBox->SetTrigger(true);
    oreBox->SetSize(BucketTuning::kOreBoxSize);
    oreBox->SetCenter(BucketTuning::kOreBoxCentre);
    oreBox->SetEnabled(false);
    digger->customOreAreCheckerCollider = oreBox;
    return digger;
}

}  // namespace

// Call it once per bucket: nothing looks for an existing rig, so a second call would add a second
// set of parts.
BucketRig AttachBucketRig(Scene& scene, Transform& bucket, const SoilLook& look,
                          const BucketRigOptions& options) {
    BucketRig rig;
    rig.digger = AddDigger(scene, bucket, options);

    GameObject* heap = Child(scene, "BucketHeap", bucket, options.floorCentre);
    rig.heap = heap->AddComponent<MeshRenderer>();
    rig.heap->mesh = BucketHeapMesh(options.heapWidth, options.heapDepth, options.heapHeight);
    // The heap takes the third soil material; a look with fewer than three leaves it a null
    // material instead of reading past the end.
    rig.heap->materials = {look.materials.size() > 2 ? look.materials[2] : nullptr};
    rig.heap->SetBlendShapeWeight(0, 100);

    // Dust rises where the soil is cut: in front of the cutting edge.
    GameObject* poof = Child(scene, "BucketPoofPoint", bucket, options.cuttingEdge + Vector3{0, 0.2f, 0.3f});
    auto* fill = heap->AddComponent<DirtFilnessManagerScript>();
    fill->MaxCapacity = BucketTuning::kCapacity;
    fill->fillnessSkinnedMeshRenderer = rig.heap;
    fill->poofSpawnPoint = &poof->transform();
    fill->digPoofEffect = look.digDust;
    fill->bucketSoilMaterials = look.materials;
    fill->bucketTerrainDigger = rig.digger;
    fill->digSandSound = look.digLoop;
    rig.fill = fill;

    GameObject* lip = Child(scene, "BucketLip", bucket, options.cuttingEdge + Vector3{0, 0.35f, 0.1f});
    // Sits on the bucket itself, while its spawn points hang from the lip and so follow the
    // bucket's tilt.
    auto* unloader = bucket.gameObject().AddComponent<BucketSoilSpawnerManager>();
    unloader->objectToSpawn = SoilPieceTemplate(look);
    // Fractions of the half width: a heap 2.0 wide gives points at -0.6, 0 and 0.6, a heap 3.0
    // wide at -0.9, 0 and 0.9.
    for (float x : {-0.6f, 0.0f, 0.6f})
        unloader->spawnPositions.emplace_back(
            &Child(scene, "BucketSpawnPoint", lip->transform(), {x * options.heapWidth / 2, 0, 0})
                 ->transform());
    unloader->targetTransform = &bucket;
    unloader->minSpawnInterval = BucketTuning::kMinSpawnInterval;
    unloader->maxSpawnInterval = BucketTuning::kMaxSpawnInterval;
    unloader->poofSpawnPoint = &lip->transform();
    unloader->dirtPoof = look.tipDust;
    unloader->bucketTerrainDigger = rig.digger;
    unloader->audioSource = look.sounds;
    unloader->tipClip = look.tip;
    rig.unloader = unloader;
    return rig;
}

}  // namespace loam::content
