#pragma once
// The player's state in the main scene: the upgrades and paid-tools managers, the dig radius, the
// bag, the battery and the gate key (on the managers' object), and the home's interaction objects
// (workbench, computer, chest, paid-tool stands) on the flat home area. Health lives on the
// player's body (PlayerHealthManager beside its CharacterController), added with the body.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector.h"

namespace loam::content {

// Adds the managers of the player's state to `managers`, in the order their scene starts need:
// the bag and the battery before the upgrades manager that sets their capacities.
void AddPlayerDataManagers(GameObject& managers);

// Builds the home's interaction objects around `home` (a point on the ground, world metres).
void BuildHomeStations(Scene& scene, Vector3 home);

}  // namespace loam::content
