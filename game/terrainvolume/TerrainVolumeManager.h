#pragma once
// The accumulator of terrain volume removed and not yet taken into the wheel loader's bucket,
// in voxels of the terrain. The terrain's volume hook feeds it after every chunk rebuild with
// the chunk's increase of empty voxels; the bucket fill drains it. Small increases only: a
// rebuild that empties 10 voxels or more at once (a whole new chunk, a blast) is not counted,
// nor is soil added back.
//
// Lives for the whole run and is not saved; it is set back to 0 when the engine is torn down.
namespace loam::terrain {
class VoxelTerrain;
}

namespace loam::game {

class TerrainVolumeManager {
public:
    static float lastSavedVolume;

    // Adds `currentVolume` when 0 < currentVolume < 10; otherwise nothing.
    static void AddVolume(float currentVolume);
    // Takes `currentVolume` off, without bounds.
    static void MinusVolume(float currentVolume);

    // Makes `terrain` report its volume hook here. The scene builder calls it once for the
    // scene's terrain, before the scene begins.
    static void Attach(terrain::VoxelTerrain& terrain);
};

}  // namespace loam::game
