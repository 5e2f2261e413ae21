#pragma once
// The player on foot in the main scene: the body (a character controller with the movement, the
// jetpack and its flames, footsteps), the first-person camera with the hands and the shovel in view
// (procedural meshes, the swing's key poses, the dirt effects), the shovel's digger, and the
// on-screen controls (movement joystick, look pad, jump, jetpack, dig, the two interaction buttons,
// the aim dot).
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/player/CameraLookUIController.h"
#include "game/player/PlayerController.h"

namespace loam::content {

struct PlayerParts {
    GameObject* body = nullptr;
    Camera* camera = nullptr;
    game::PlayerController* controller = nullptr;
    GameObject* controls = nullptr;  // the canvas of the on-foot controls
    game::CameraLookUIController* lookPad = nullptr;
    Vector3 feet;  // where the body was stood, on the ground
};

// Stands the player with its feet at `feet`, facing `yaw` degrees about the vertical.
PlayerParts BuildPlayer(Scene& scene, terrain::VoxelTerrain& terrain, Vector3 feet, float yaw);

}  // namespace loam::content
