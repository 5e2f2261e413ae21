#pragma once
// A treasure's stable id, set in the scene and unique among the scene's treasures: the key of the
// collected record ("hidden_treasures_new.json") and of the jumped-out flag (preference
// "<id>LaunchedOut").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace loam::game {

class TreasureIdentifier : public Component {
    LOAM_COMPONENT(TreasureIdentifier)
public:
    std::string uniqueID;  // set in the scene

    const std::string& UniqueID() const { return uniqueID; }
    // Gives the treasure a new random id (version-4 UUID text) when it has none.
    void AddUniqueID() {
        if (uniqueID.empty()) uniqueID = Random::NewGuid();
    }
};

}  // namespace loam::game
