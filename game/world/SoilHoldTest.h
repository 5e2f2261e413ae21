#pragma once
// Whether the soil still holds an object: "touching" — the sphere of `radius` at `center` reaches
// into the ground (its centre inside solid voxels, or the sphere meets the terrain's collision,
// which is only the surface); "above" — there is ground straight below `position` (a ray down hits
// the terrain layer, or a solid voxel lies below: the collision of a dig made this frame may not be
// installed yet). An object whose test gives touching false and above true has been dug out.
#include "engine/core/Vector.h"

namespace loam::terrain {
class VoxelTerrain;
}

namespace loam::game {

struct SoilHold {
    bool touching = false;
    bool above = false;
    bool DugOut() const { return !touching && above; }
};

// `terrain` may be null: only the collision answers then.
bool SoilTouches(const terrain::VoxelTerrain* terrain, Vector3 center, float radius);
bool SoilBelow(const terrain::VoxelTerrain* terrain, Vector3 position);
inline SoilHold TestSoilHold(const terrain::VoxelTerrain* terrain, Vector3 position, Vector3 center,
                             float radius) {
    return {SoilTouches(terrain, center, radius), SoilBelow(terrain, position)};
}

}  // namespace loam::game
