/*
 * Runs a repeating task that empties the bucket piece by piece while CanUnload holds. Each round
 * reads the tilt, has SpawnPiece move one unit of soil from the fill manager into a pooled object,
 * then waits for a time derived from that tilt. The task id in spawnCoroutine ties the loop to the
 * component's enabled state, and the pool needs its template before it can prewarm or hand out
 * pieces.
 */
#include "game/loader/BucketSoilSpawnerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/loader/BucketTerrainDiggerScript.h"
#include "game/loader/DirtFilnessManagerScript.h"
#include "game/world/DugOutSoilPieceScript.h"
#include "game/world/EffectBurst.h"

namespace loam::game {

void BucketSoilSpawnerManager::OnStart() {
    pool_.SetTemplate(objectToSpawn);
    pool_.Prewarm(gameObject().scene(), prewarmCount);
    StartUnloading();
}

void BucketSoilSpawnerManager::OnEnable() {
    // Enabled again after a disable: the unloading goes on (at creation OnStart starts it).
    if (started()) StartUnloading();
}

void BucketSoilSpawnerManager::OnDisable() {
    // The id is cleared along with the task, so a later stop does not act on a finished one. The
    // pool and the released count survive a disable.
    if (spawnCoroutine) StopTask(spawnCoroutine);
    spawnCoroutine = 0;
}

void BucketSoilSpawnerManager::StartUnloading() {
    // Stopping a running loop first keeps a single one alive; two would release soil at twice the
    // rate.
    if (spawnCoroutine) StopTask(spawnCoroutine);
    spawnCoroutine = StartTask(Unloading());
}

float BucketSoilSpawnerManager::Tilt() const {
    // The pitch about the bucket's own x axis, read from where its forward and up point: the
    // Euler x angle for a bucket that is only pitched, and past 90 degrees too (an Euler x angle
    // folds 95 degrees back to 85).
    const Transform* t = targetTransform ? targetTransform.Get() : &transform();
    const Vector3 forward = t->forward(), up = t->up();
    // For a pitch of 95 degrees, forward.y is about -0.996 and up.y about -0.087, and atan2(0.996,
    // -0.087) gives 95.
    return std::atan2(-forward.y, up.y) * Mathf::Rad2Deg;
}

// Both tilt limits are inclusive. Without a fill manager nothing unloads, while a missing digger
// counts as being out of the terrain.
bool BucketSoilSpawnerManager::CanUnload() const {
    const float tilt = Tilt();
    const DirtFilnessManagerScript* fill = DirtFilnessManagerScript::Existing();
    const bool inTerrain = bucketTerrainDigger && bucketTerrainDigger->isTerrainInBucketZone();
    return tilt >= kMinTilt && tilt <= kMaxTilt && fill && fill->CurFillness > 0 && !inTerrain;
}

float BucketSoilSpawnerManager::SpawnInterval(float tilt) const {
    // The scale starts at 10 degrees, not at kMinTilt. With the default 5 s and 1 s, a tilt of 20
    // gives t = 0.125 and a 4.5 s wait, 50 gives 3 s and 90 gives 1 s.
    const float t = std::clamp((tilt - 10) / 80, 0.0f, 1.0f);
    return maxSpawnInterval + t * (minSpawnInterval - maxSpawnInterval);
}

GameObject* BucketSoilSpawnerManager::SpawnPiece() {
    DirtFilnessManagerScript* fill = DirtFilnessManagerScript::Existing();
    if (!fill || fill->CurFillness <= 0) return nullptr;
    // The component's own transform stands in when the list is empty or the drawn entry is unset.
    const Transform* p = &transform();
    if (!spawnPositions.empty()) {
        const int i = Random::Range(0, static_cast<int>(spawnPositions.size()));
        if (spawnPositions[static_cast<size_t>(i)]) p = spawnPositions[static_cast<size_t>(i)].Get();
    }
    if (!pool_.hasTemplate()) pool_.SetTemplate(objectToSpawn);
    GameObject* piece = pool_.Take(gameObject().scene(), p->position(), p->rotation());
    if (!piece) return nullptr;
    // Soil is taken only once a piece is in hand, so a pool that returns nothing costs the bucket
    // no unit.
    const OreType ore = fill->MinusVolumeToTheBucket(1);
    if (auto* script = piece->GetComponent<DugOutSoilPieceScript>()) script->SetUpSoilPiece(ore);
    if (auto* body = piece->GetComponent<Rigidbody>()) {
        // A reused piece may still carry motion from its last fall. Clearing has to come before
        // the push below, or it would wipe that out.
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    piece->SetActive(true);
    ++released_;
    if (auto* body = piece->GetComponent<Rigidbody>())
        body->AddRelativeForce(p->localRotation() * Vector3::forward() * kPush, ForceMode::Impulse);
    if (Transform* at = poofSpawnPoint.Get()) BurstAt(dirtPoof, at->position(), dirtPoofParticles);
    if (audioSource && tipClip) audioSource->PlayOneShot(tipClip, 0.6f);
    return piece;
}

Task BucketSoilSpawnerManager::Unloading() {
    for (;;) {
        if (CanUnload()) {
            // Read before the release and used for the wait after it; tipping further during the
            // wait does not shorten it.
            const float tilt = Tilt();
            SpawnPiece();
            co_await Wait(SpawnInterval(tilt));
        } else {
            co_await Wait(kIdleWait);
        }
    }
}

}  // namespace loam::game
