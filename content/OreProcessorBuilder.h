#pragma once
// The ore processor at home: a steel frame on four legs carrying a hopper open at the top, two
// turning screen blades inside it, a chute out of its side and a striped sign. Soil pieces that
// fall into the hopper are caught (GrizzlyScreenScript's zone is the hopper's inside). Also the
// tutorial's arrow above it and the picture shown above it outside that step.
//
// Object tree: "OreProcessor" (GrizzlyScreenScript, GrizzlyScreenBladesRotation, the hum) with
// "ProcessorFrame", "BladeLeft", "BladeRight", "ProcessorArrow", "ProcessorSprite" below it.
#include "content/SoilLook.h"
#include "engine/core/Scene.h"

namespace loam::game {
class GrizzlyScreenScript;
}

namespace loam::content {

struct OreProcessor {
    game::GrizzlyScreenScript* screen = nullptr;
    GameObject* arrow = nullptr;   // tutorial: shown while the bucket is to be emptied here
    GameObject* sprite = nullptr;  // tutorial: shown otherwise
};

// Height of the hopper's rim above the ground (metres): the loader's bucket lifted high clears it.
inline constexpr float kHopperRimHeight = 2.3f;

// The processor standing on `ground`, turned `yawDeg` about the vertical.
OreProcessor BuildOreProcessor(Scene& scene, Vector3 ground, float yawDeg, const SoilLook& look);

}  // namespace loam::content
