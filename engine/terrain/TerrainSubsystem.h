#pragma once
// Runs the terrain phase of the frame for every VoxelTerrain of the scene. A VoxelTerrain adds
// this subsystem to the engine when it is created, if the engine has none yet; create terrains
// while building the scene (not from inside a subsystem hook).
#include <vector>

#include "engine/core/Subsystem.h"

namespace loam::terrain {

class VoxelTerrain;

class TerrainSubsystem : public Subsystem {
public:
    void TerrainStep() override;
    void EndFrame() override;
    void Shutdown() override;
    void Register(VoxelTerrain* terrain);
    void Unregister(VoxelTerrain* terrain);

private:
    std::vector<VoxelTerrain*> terrains_;
};

}  // namespace loam::terrain
