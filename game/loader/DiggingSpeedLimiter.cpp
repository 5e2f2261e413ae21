/*
 * Passes the digger's in-ground flag to the vehicle every frame; without a digger it passes false.
 */
#include "game/loader/DiggingSpeedLimiter.h"

#include "engine/physics/VehicleController.h"
#include "game/loader/BucketTerrainDiggerScript.h"

namespace loam::game {

void DiggingSpeedLimiter::Update() {
    if (VehicleController* v = vehicle.Get()) v->SetDigging(digger && digger->isTerrainInBucketZone());
}

}  // namespace loam::game
