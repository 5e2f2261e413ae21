/*
 * Drives the registered terrains through the frame: edits and rebuilds in the step, then a wait at
 * the frame's end for chunk writes still running.
 */
#include "engine/terrain/TerrainSubsystem.h"

#include <algorithm>

#include "engine/terrain/VoxelTerrain.h"

namespace loam::terrain {

void TerrainSubsystem::TerrainStep() {
    // Step can run callbacks that register or unregister terrains, so the loop walks a copy; the
    // search comes before the dereference because a removed pointer may already dangle.
    const std::vector<VoxelTerrain*> snapshot = terrains_;
    for (VoxelTerrain* t : snapshot)
        if (std::find(terrains_.begin(), terrains_.end(), t) != terrains_.end() && t->isActiveAndEnabled())
            t->Step();
}

void TerrainSubsystem::EndFrame() {
    for (VoxelTerrain* t : terrains_)
        t->FinishPersist();
}

void TerrainSubsystem::Shutdown() {
    for (VoxelTerrain* t : terrains_) {
        t->FinishPersist();
        t->FinishPending();
    }
}

void TerrainSubsystem::Register(VoxelTerrain* terrain) {
    if (std::find(terrains_.begin(), terrains_.end(), terrain) == terrains_.end())
        terrains_.push_back(terrain);
}

void TerrainSubsystem::Unregister(VoxelTerrain* terrain) {
    terrains_.erase(std::remove(terrains_.begin(), terrains_.end(), terrain), terrains_.end());
}

}  // namespace loam::terrain
