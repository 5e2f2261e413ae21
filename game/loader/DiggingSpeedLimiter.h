#pragma once
// Holds the loader to its digging speed while its bucket is in the ground, so that pushing into
// soil is a steady crawl (the bucket's fill rate is tuned for it) and the machine drives at full
// speed once the bucket is out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace loam {
class VehicleController;
}

namespace loam::game {

class BucketTerrainDiggerScript;

class DiggingSpeedLimiter : public Component {
    LOAM_COMPONENT(DiggingSpeedLimiter)
public:
    Ref<VehicleController> vehicle;
    Ref<BucketTerrainDiggerScript> digger;

    void Update() override;
};

}  // namespace loam::game
