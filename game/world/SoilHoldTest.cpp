/*
 * Answers the two halves of the dug-out test from two sources: voxel density, where 0 or less is
 * solid, and collision on the terrain layer. Either source alone is enough to report ground.
 */
#include "game/world/SoilHoldTest.h"

#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/terrain/VoxelConstants.h"
#include "engine/terrain/VoxelTerrain.h"

namespace loam::game {

namespace {
LayerMask TerrainLayer() {
    return LayerMask::FromLayer(LayerMask::NameToLayer("terrain"));
}
}  // namespace

bool SoilTouches(const terrain::VoxelTerrain* terrain, Vector3 center, float radius) {
    return (terrain && terrain->DensityAt(center) <= 0) ||
           Physics::CheckSphere(center, radius, TerrainLayer());
}

bool SoilBelow(const terrain::VoxelTerrain* terrain, Vector3 position) {
    if (Physics::Raycast(Ray(position, Vector3::down()), Physics::kMaxRayDistance, TerrainLayer()))
        return true;
    if (!terrain) return false;
    const float bottom = terrain->transform().position().y;
    // Starts one voxel down, so the object's own spot does not count; less than one voxel above
    // the terrain's bottom, the loop is skipped.
    for (float y = position.y - terrain::kVoxelSize; y >= bottom; y -= terrain::kVoxelSize)
        if (terrain->DensityAt({position.x, y, position.z}) <= 0) return true;
    return false;
}

}  // namespace loam::game
