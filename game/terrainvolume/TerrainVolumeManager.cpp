#include "game/terrainvolume/TerrainVolumeManager.h"

#include "engine/core/Engine.h"
#include "engine/terrain/VoxelTerrain.h"

namespace loam::game {

float TerrainVolumeManager::lastSavedVolume = 0;

void TerrainVolumeManager::AddVolume(float currentVolume) {
    if (currentVolume > 0 && currentVolume < 10) lastSavedVolume += currentVolume;
}

void TerrainVolumeManager::MinusVolume(float currentVolume) {
    lastSavedVolume -= currentVolume;
}

void TerrainVolumeManager::Attach(terrain::VoxelTerrain& terrain) {
    terrain.volumeHook = [](float d) { AddVolume(d); };
    if (Engine* engine = Engine::CurrentOrNull()) engine->OnTeardown([] { lastSavedVolume = 0; });
}

}  // namespace loam::game
