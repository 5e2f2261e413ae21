#pragma once
// The bucket's fill: a count of units (voxels of removed terrain) up to MaxCapacity and the soil
// of every unit, oldest first. Every physics step it takes the volume the bucket's digs removed
// (TerrainVolumeManager: whole units, the fraction lost, the accumulator drained), shows it as the
// heap in the bucket (blend shape 0: weight 100 empty, 0 full) in the material of the most common
// soil, and moves the tutorial on when the bucket becomes full. The unloading takes units back one
// at a time, last in first out. Not saved: every run starts empty.
//
// Sound rules where the plain rules would fail: a unit of `None` soil is kept as `Sand` (every
// unit has a real soil); removing pops entries from the end, so `dugOres` always has CurFillness
// entries; a capacity of 0 or less makes no division (the heap shows empty, the tutorial check is
// skipped); a material index outside the list leaves the heap's material as it is.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/configs/OreType.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class BucketTerrainDiggerScript;

class DirtFilnessManagerScript : public Singleton<DirtFilnessManagerScript> {
    LOAM_COMPONENT(DirtFilnessManagerScript)
public:
    int MaxCapacity = 0;
    Ref<MeshRenderer> fillnessSkinnedMeshRenderer;
    Ref<Transform> poofSpawnPoint;
    Ref<ParticleSystem> digPoofEffect;  // shared dust emitter
    int digPoofParticles = 10;
    std::vector<std::shared_ptr<Material>> bucketSoilMaterials;  // per OreType value
    Ref<BucketTerrainDiggerScript> bucketTerrainDigger;
    Ref<AudioSource> digSandSound;
    int CurFillness = 0;
    std::vector<OreType> dugOres;

    void AddVolumeToTheBucket(int volume);
    // Removes `volume` units; the soil of the last unit removed (None when the bucket was empty).
    OreType MinusVolumeToTheBucket(int volume);
    bool isBucketFull() const { return CurFillness >= MaxCapacity; }
    OreType GetMostCommonOreType() const;
    void ChoseCorrectSoilMat();

    // The heap's blend weight for the current fill (100 empty ... 0 full).
    float HeapBlendWeight() const;

    // Takes in the dug volume and sets the heap's blend weight.
    void FixedUpdate() override;

private:
    void TakeDugVolume();
};

}  // namespace loam::game
