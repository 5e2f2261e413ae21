/*
 * Keeps the bucket's contents as a unit count, CurFillness, and a stack of soil types, dugOres,
 * that grows and shrinks with it. Each physics step moves newly dug volume from
 * TerrainVolumeManager into both and reshapes the visible heap. Unloading pops units off the stack
 * through MinusVolumeToTheBucket, and either change picks the heap's material again from the most
 * common soil.
 */
#include "game/loader/DirtFilnessManagerScript.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "game/loader/BucketTerrainDiggerScript.h"
#include "game/managers/TutorialManager.h"
#include "game/terrainvolume/TerrainVolumeManager.h"
#include "game/world/EffectBurst.h"

namespace loam::game {

void DirtFilnessManagerScript::FixedUpdate() {
    TakeDugVolume();
    if (MeshRenderer* heap = fillnessSkinnedMeshRenderer.Get())
        heap->SetBlendShapeWeight(0, HeapBlendWeight());
}

void DirtFilnessManagerScript::TakeDugVolume() {
    const float v = TerrainVolumeManager::TakeBucketVolume();
    // The cast drops the fraction: 3.8 adds 3 units, and 0.8 adds none.
    if (v > 0) AddVolumeToTheBucket(static_cast<int>(v));
    // Drained all the same: volume that did not come from the bucket's digs is not the bucket's.
    if (TerrainVolumeManager::lastSavedVolume > 0)
        TerrainVolumeManager::MinusVolume(TerrainVolumeManager::lastSavedVolume);
}

float DirtFilnessManagerScript::HeapBlendWeight() const {
    if (MaxCapacity <= 0) return 100;
    // The blend shape runs backwards: weight 100 is an empty bucket and 0 a full one, so 30 units
    // of 40 give 25.
    return 100.0f - static_cast<float>(CurFillness) * 100.0f / static_cast<float>(MaxCapacity);
}

void DirtFilnessManagerScript::AddVolumeToTheBucket(int volume) {
    const int cur = CurFillness;
    if (cur < MaxCapacity && volume > 0) {
        CurFillness = std::clamp(cur + volume, 0, MaxCapacity);
        if (Transform* at = poofSpawnPoint.Get()) BurstAt(digPoofEffect, at->position(), digPoofParticles);
        OreType ore = bucketTerrainDigger ? bucketTerrainDigger->lastDugOre() : OreType::Sand;
        if (ore == OreType::None) ore = OreType::Sand;
        // Only the units that fit are recorded, to match the clamped fill: at 95 of 100, a volume
        // of 10 adds 5 entries. This needs cur, the fill from before the change.
        const int units = std::min(MaxCapacity - cur, volume);
        dugOres.insert(dugOres.end(), static_cast<size_t>(units), ore);
        if (AudioSource* s = digSandSound.Get(); s && !s->isPlaying()) s->Play();
    }
    // The division is on integers, so it reaches 1 only at a full bucket: 99 / 100 is 0. Testing
    // MaxCapacity first avoids dividing by zero.
    if (auto* tutorial = TutorialManager::Existing();
        tutorial && tutorial->isTutorActive() && MaxCapacity > 0 && CurFillness / MaxCapacity >= 1 &&
        tutorial->curTutorStep() == TutorialStepType::RightJoystickShowStep)
        StartTask(tutorial->PlayCurrentTutorialStep(TutorialStepType::GroundDugUpStep));
    ChoseCorrectSoilMat();
}

// Takes the newest soil first and returns the type of the last unit removed, or None if the bucket
// was empty.
OreType DirtFilnessManagerScript::MinusVolumeToTheBucket(int volume) {
    const int cur = CurFillness;
    if (cur <= 0) {
        ChoseCorrectSoilMat();
        return OreType::None;
    }
    const int n = std::min(cur, volume);
    // Without a positive capacity the old fill serves as the upper bound, so the bucket still
    // drains unit by unit and clamp never gets a bound below 0.
    CurFillness = std::clamp(cur - volume, 0, MaxCapacity > 0 ? MaxCapacity : cur);
    OreType result = OreType::None;
    for (int k = 0; k < n && !dugOres.empty(); ++k) {
        result = dugOres.back();
        dugOres.pop_back();
    }
    ChoseCorrectSoilMat();
    return result;
}

OreType DirtFilnessManagerScript::GetMostCommonOreType() const {
    if (dugOres.empty()) {
        Log::Warning("Список dugOres пустой или null.");
        return OreType::None;
    }
    // Counts per soil and the order in which each soil first appears; the largest count wins,
    // the first seen among equals.
    std::array<int, 8> count{};
    std::vector<OreType> firstSeen;
    for (OreType o : dugOres) {
        const auto i = static_cast<size_t>(o);
        // Values without a slot in the count array are skipped, including negative ones, which
        // become huge as size_t.
        if (i >= count.size()) continue;
        if (count[i]++ == 0) firstSeen.push_back(o);
    }
    OreType best = OreType::None;
    int bestCount = 0;
    for (OreType o : firstSeen)
        if (count[static_cast<size_t>(o)] > bestCount) {
            best = o;
            bestCount = count[static_cast<size_t>(o)];
        }
    return best;
}

void DirtFilnessManagerScript::ChoseCorrectSoilMat() {
    MeshRenderer* heap = fillnessSkinnedMeshRenderer.Get();
    const auto index = static_cast<size_t>(GetMostCommonOreType());
    // Materials are looked up by the soil's enum value. If there is no entry for it, the heap
    // keeps the material it has.
    if (!heap || index >= bucketSoilMaterials.size() || !bucketSoilMaterials[index]) return;
    // Works on a copy and swaps slot 0 only, so the heap's other materials stay as they are.
    auto materials = heap->materials;
    if (materials.empty()) materials.resize(1);
    materials[0] = bucketSoilMaterials[index];
    heap->materials = std::move(materials);
}

}  // namespace loam::game
