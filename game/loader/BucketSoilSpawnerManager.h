#pragma once
// The bucket's unloading: while the bucket is tipped forward 20° to 90° (the pitch of
// `targetTransform`), holds soil and is out of the terrain, it lets one soil piece go at a time
// from a random spawn point at its lip, each piece taking the last unit in and its soil, with a
// push of 2 N·s along the spawn point's forward, and a puff of dust. The wait between pieces
// falls from `maxSpawnInterval` (just tipped) to `minSpawnInterval` (tipped 90°); when it cannot
// unload it looks again after 0.5 s.
//
// Pieces come from a pool made from `objectToSpawn` (hidden ones are used again; `prewarmCount`
// are made at scene start). The unloading runs while the component is enabled: disabling stops
// it, enabling starts it again.
#include <vector>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/ObjectPool.h"

namespace loam::game {

class BucketTerrainDiggerScript;

class BucketSoilSpawnerManager : public Component {
    LOAM_COMPONENT(BucketSoilSpawnerManager)
public:
    static constexpr float kMinTilt = 20;  // degrees
    static constexpr float kMaxTilt = 90;
    static constexpr float kIdleWait = 0.5f;  // seconds
    static constexpr float kPush = 2;         // N·s

    ObjectTemplate objectToSpawn;
    std::vector<Ref<Transform>> spawnPositions;
    Ref<Transform> targetTransform;
    float minSpawnInterval = 1;  // seconds, at 90°
    float maxSpawnInterval = 5;  // seconds, at no tilt
    Ref<Transform> poofSpawnPoint;
    Ref<ParticleSystem> dirtPoof;  // shared dust emitter
    int dirtPoofParticles = 12;
    Ref<BucketTerrainDiggerScript> bucketTerrainDigger;
    TaskId spawnCoroutine = 0;
    int prewarmCount = 24;
    // Played for every piece let go (optional).
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> tipClip;

    // The bucket's tilt in degrees, in (-180, 180]: the pitch of targetTransform (tipped forward,
    // lip down, is positive).
    float Tilt() const;
    // Whether a piece would be let go now.
    bool CanUnload() const;
    // The wait after a piece at this tilt.
    float SpawnInterval(float tilt) const;
    // Lets one piece go now (nothing when the bucket is empty); returns it.
    GameObject* SpawnPiece();

    const ObjectPool& pool() const { return pool_; }
    // Pieces let go since scene start.
    int released() const { return released_; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task Unloading();
    void StartUnloading();

    ObjectPool pool_;
    int released_ = 0;
};

}  // namespace loam::game
