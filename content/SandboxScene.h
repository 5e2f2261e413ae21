#pragma once
#include "engine/core/Engine.h"

namespace loam::content {

// The developer's sandbox (`loam --scene sandbox`): generated voxel terrain, the sun, lit shapes,
// a lamp (point light), a campfire (particles and a point light), a panel with a title, help text,
// a mode button, a brush slider and a status line, and a joystick. The joystick, WASD / arrows and
// Q / E fly the camera; dragging the empty screen looks around; tapping or clicking the ground digs
// a sphere there (SandboxDigger). Widget names: "ModeButton", "BrushSlider", "Joystick".
void BuildSandboxScene(Engine& engine);

// Where the sandbox puts things, for tests and benchmarks.
namespace sandbox {
inline constexpr float kGroundHeight = 52;     // world y of the flat home area
inline constexpr float kWorldSize = 128;       // metres along x and z
inline constexpr float kCameraHeight = 58.5f;  // start position (64, 58.5, 40)
}  // namespace sandbox

}  // namespace loam::content
