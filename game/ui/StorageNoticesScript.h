#pragma once
// Tells the player, through the general banner (PlayerNotices), what they must know about
// saving: the first failure of a run of failures ("Could not save: disk full", ...), once, and
// "Saving works again" when a store is written again; also a terrain worker's failure (the ground
// of a chunk could not be rebuilt). Subscribes to StorageHealth::failed at creation; Watch adds a
// terrain.
#include <string>

#include "engine/core/Component.h"
#include "engine/storage/StorageHealth.h"

namespace loam::terrain {
class VoxelTerrain;
}

namespace loam::game {

class StorageNoticesScript : public Component {
    LOAM_COMPONENT(StorageNoticesScript)
public:
    static constexpr const char* kRecovered = "Saving works again";
    static constexpr const char* kTerrainFailed = "The ground could not be rebuilt here";
    static constexpr float kFailureSeconds = 5;  // a failure stays longer than a routine message

    // Reports `terrain`'s worker failure (raised once per terrain). The terrain outlives this
    // component or is watched no more once destroyed (both are in the same scene).
    void Watch(terrain::VoxelTerrain& terrain);
    // True from a reported failure until saving works again.
    bool failing() const { return failing_; }

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFailed(const StorageFailure& failure);
    static void Show(const std::string& text, float seconds);

    bool failing_ = false;
    terrain::VoxelTerrain* terrain_ = nullptr;
};

}  // namespace loam::game
