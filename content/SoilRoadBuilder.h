#pragma once
// The road of one load of soil in the main scene: the managers it needs (orders, tutorial,
// notifications, the three placed-object registries), the orders and tutorial screens, the ore
// processor, the dig marker, ore areas of each soil kind near home and deeper, the soil's look,
// and the bucket's parts on the loader.
//
// Creation order: call after ReputationManager exists (the orders' first draw reads its level).
#include "content/LoaderBuilder.h"
#include "engine/core/Scene.h"

namespace loam::terrain {
class VoxelTerrain;
}

namespace loam::content {

struct SoilRoadPlaces {
    Vector3 home;       // the flat home area's centre, on the ground
    Vector3 digPlace;   // the first dig place, on the ground (the tutorial's marker)
    Vector3 processor;  // the ore processor, on the ground
    float processorYaw = 0;
};

// The places at home: `home` is the flat home area's centre on the ground.
SoilRoadPlaces SoilRoadPlacesAt(Vector3 home);

void BuildSoilRoad(Scene& scene, LoaderParts& loader, const SoilRoadPlaces& places);

}  // namespace loam::content
