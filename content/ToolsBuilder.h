#pragma once
// The player's placeable things and the way to the second area: the lamp, crate and dynamite
// templates with their registries and counters, the blast's effect, the gate in its fence east of
// home with the barrier behind it, and a pair of teleport pads between home and the second area.
#include "engine/core/Scene.h"
#include "engine/core/Vector.h"
#include "engine/terrain/DefaultTerrainGenerator.h"

namespace loam {
class Camera;
}

namespace loam::content {

struct ToolsPlaces {
    Vector3 home;
    float gateX = 30;       // metres east of home: the fence runs north-south there
    float secondArea = 55;  // metres east of home: the second area's centre
};

void BuildTools(Scene& scene, Camera* eye, const terrain::DefaultTerrainGenerator& ground,
                const ToolsPlaces& places);

// The object templates (also used by the tests and the sandbox).
void LampTemplate(GameObject& go);
void DynamiteTemplate(GameObject& go);
void ExplosionTemplate(GameObject& go);

}  // namespace loam::content
