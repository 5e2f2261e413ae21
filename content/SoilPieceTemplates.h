#pragma once
// The object templates of the soil road: the loose soil piece (one unit: a lump of 0.3 m radius,
// about one voxel's volume) and the poured-soil marker with its ore area.
#include "content/SoilLook.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"

namespace loam::content {

// Layers: ore areas are triggers on "Ignore Raycast" (no aim ray or ground test takes them for
// ground); the bucket's checks see the terrain and them.
inline constexpr int kOreAreaLayer = LayerMask::kIgnoreRaycast;
inline constexpr float kSoilPieceRadius = 0.3f;

ObjectTemplate SoilPieceTemplate(const SoilLook& look);
ObjectTemplate PouredMarkerTemplate();

// An ore area in the world: a trigger box of `size` (full edges) centred at `centre`.
GameObject* PlaceOreArea(Scene& scene, const char* name, Vector3 centre, Vector3 size, int oreType);

}  // namespace loam::content
