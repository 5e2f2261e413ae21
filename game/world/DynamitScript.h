#pragma once
// A stick of dynamite placed by the player at the aim point. ActivateDynamite (called once, right
// after the stick was spawned) sizes the shield sphere to the blast and lights the fuse; after
// `processTime` seconds the stick blasts: one terrain modification at its position (buffered
// asynchronous by default, so the main thread only queues it and the collision of the changed
// chunks is ready a frame or two later), the modified chunks persisted over the next terrain
// phases (one file a phase, so the blast does not stall a frame), then every object on
// `layerMask` within `size` metres is acted on once: the player loses `dynamiteDamage` health, a
// treasure (buried or lying free) is flung out of the ground. An object with several colliders in
// the sphere (a treasure's solid and trigger spheres) is acted on once per blast. Then the
// explosion effect is spawned where the stick was and the stick is destroyed.
//
// Nothing is saved: a stick still burning when the game ends is gone at the next start. Main thread.
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/physics/LayerMask.h"
#include "engine/terrain/TerrainModification.h"
#include "engine/terrain/VoxelTerrain.h"

namespace loam {
class ParticleSystem;
class AudioSource;
}  // namespace loam

namespace loam::game {

class DynamitScript : public Component {
    LOAM_COMPONENT(DynamitScript)
public:
    bool editAsynchronously = true;
    terrain::BrushType brush = terrain::BrushType::Sphere;
    terrain::ActionType action = terrain::ActionType::Dig;
    int textureIndex = 0;                        // 0..7; the soil index at the blast
    float size = 4;                              // 0.5..10: brush size and radius of the blast sphere, metres
    float opacity = 0.5f;                        // 0..1
    Ref<terrain::VoxelTerrain> diggingFacility;  // found at activation
    int dynamiteDamage = 10;
    float processTime = 4;  // seconds of fuse
    Ref<ParticleSystem> fireEffect;
    Ref<AudioSource> fuseSound;  // the hiss, looping while the fuse burns (optional)
    ObjectTemplate explosionEffect;
    Ref<GameObject> shieldEffectObj;  // sphere of diameter 1 under the stick
    LayerMask layerMask = LayerMask::Everything();

    // Raised at every blast with its centre and radius (the effects, tests, benchmarks).
    static inline Event<Vector3, float> blasted;

    void ActivateDynamite();
    bool isActivated() const { return activated_; }

    // The terrain facility's persist-all and delete-all-persisted operations.
    void SaveTerrainData();
    void DeleteTerrainData();

    // The blast check alone: acts once on each object in the sphere; returns how many it acted on.
    int BlastCheck(Vector3 center);

private:
    Task Fuse();
    void Blast();

    bool activated_ = false;
};

}  // namespace loam::game
