#pragma once
// Digs the terrain where the player taps: the main camera's ray through the screen point
// (Camera::ScreenPointToRay) is cast against the "terrain" physics layer (Physics::Raycast) and the
// terrain is modified there at once with a sphere of `radius` metres (VoxelTerrain::Modify; `action`
// Dig or Add). Each change raises onDig, throws up a puff of soil and plays the dig sound.
// Subscribes to `touches`' taps at start.
#include <memory>

#include "content/WorldTouches.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/terrain/TerrainModification.h"
#include "engine/terrain/VoxelTerrain.h"

namespace loam::content {

class SandboxDigger : public Component {
    LOAM_COMPONENT(SandboxDigger)
public:
    Ref<terrain::VoxelTerrain> terrain;
    Ref<WorldTouches> touches;
    float radius = 2.5f;  // metres
    terrain::ActionType action = terrain::ActionType::Dig;
    float maxDistance = 250;  // metres of ray
    Event<Vector3> onDig;     // the world point that was changed

    // True when the ray hit the terrain and it was changed.
    bool DigAt(Vector2 screen);
    int digs() const { return digs_; }

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnTap(Vector2 screen) { DigAt(screen); }
    void Puff(Vector3 at, Vector3 normal);

    std::shared_ptr<AudioClip> sound_;
    SubscriptionId tapSubscription_ = 0;
    int digs_ = 0;
};

}  // namespace loam::content
