#pragma once
// A decoration of the scene's caves: breaks as a lamp does when its soil is dug away, but is not
// saved. Tested at scene start and then every 0.3 s until it breaks. The terrain restores earlier
// runs' digging at load, so a decoration dug out before breaks again at once in every run: within
// the first kQuietSeconds after the scene loaded it is hidden without the effect.
#include "engine/core/Task.h"
#include "game/world/SoilHeldObject.h"

namespace loam::game {

class InCaveDecoreObjectScript : public SoilHeldObject {
    LOAM_COMPONENT(InCaveDecoreObjectScript)
public:
    static constexpr float kCheckInterval = 0.3f;  // seconds
    static constexpr double kQuietSeconds = 10;

protected:
    void OnStart() override;

private:
    Task Watch();
};

}  // namespace loam::game
