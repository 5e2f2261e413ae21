#pragma once
// Saves what the game has not written yet when the program loses focus: on a phone that is the
// moment it goes to the background, after which the system may end it without a word. The
// terrain writes the chunks changed since their last write; the preferences and the save files
// are already on the disk (each change is written as it happens).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/terrain/VoxelTerrain.h"

namespace loam::content {

class SaveOnPause : public Component {
    LOAM_COMPONENT(SaveOnPause)
public:
    Ref<terrain::VoxelTerrain> terrain;

    // Number of saves made so far (one per loss of focus).
    int saves() const { return saves_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Save();
    SubscriptionId focusSubscription_ = 0;
    int saves_ = 0;
};

}  // namespace loam::content
