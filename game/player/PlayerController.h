#pragma once
// The player on foot: a first-person body moved by a CharacterController on the same object.
//
// After each frame's updates (LateUpdate) the movement step runs with the frame's time:
//   1. walk: the movement joystick (and, on desktop, the Horizontal / Vertical axes) along the
//      body's forward and right at moveSpeed m/s, half speed while the player's health is 0 or less;
//   2. vertical: the jetpack thrusts at jetpackForce m/s once it has been held for 0.3 s and while
//      there is fuel (burning fuelConsumptionRate per second; at 0 it switches itself off); otherwise
//      gravity, with -1 m/s on the ground so that the capsule stays pressed to it, and the fuel
//      recharges at fuelRechargeRate per second while the jetpack is off (in the air too);
//   3. both moves go through the character controller (two Move calls), then the body (yaw) and the
//      camera (pitch, in its local frame) turn smoothly towards the look targets.
// Look input (RotateCamera) accumulates yaw and pitch; the pitch stays within ±90°. A player who
// fell out of the world is put back at the respawn position.
// Nothing happens while the component is disabled. Nothing is saved.
//
// Desktop keys (also fed by scripts): Space presses the jetpack (and jumps on the ground), releasing
// Space or Left Shift lets go of it.
#include "engine/core/Camera.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"
#include "game/player/PlayerHealthManager.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class PlayerController : public Singleton<PlayerController> {
    LOAM_COMPONENT(PlayerController)
public:
    float moveSpeed = 5;      // m/s at full joystick deflection
    float gravity = 9.81f;    // m/s²
    float jumpForce = 5;      // m/s upwards given by a jump
    float jetpackForce = 10;  // m/s upwards held while the jetpack thrusts
    bool isJetpackActive = false;
    float maxJetpackFuel = 100;
    float fuelConsumptionRate = 20;  // fuel per second of thrust
    float fuelRechargeRate = 10;     // fuel per second while the jetpack is off
    float smoothSpeed = 10;          // turn smoothing, 1/s
    Ref<Joystick> joystick;          // set in the scene
    Ref<Camera> cam;                 // set in the scene: the first-person camera, a child of the body
    Ref<CharacterController> characterController;  // taken from this object at scene start
    // Walking halves while its health is 0 or less; the one on this object (or in the scene) at start.
    Ref<PlayerHealthManager> healthManager;
    Vector3 velocity;     // only y is ever set
    float rotationX = 0;  // accumulated yaw, degrees
    float rotationY = 0;  // accumulated pitch, degrees (positive looks down)
    Quaternion targetRotation;
    Quaternion targetCamRotation;
    double timeWhenJetPackButtonClicked = 0;  // game time of the last jetpack activation
    // Seconds the jetpack button must be held before it thrusts.
    static constexpr double kJetpackDelay = 0.3;
    // Reads the desktop keys and axes besides the on-screen controls.
    bool keyboardControls = true;
    // A player who falls below fallOutHeight (world y; a shaft dug through the bottom of the world)
    // is put back at respawnPosition, at rest, and the fall is not counted.
    float fallOutHeight = -Mathf::Infinity;
    Vector3 respawnPosition;

    float jetpackFuel() const { return jetpackFuel_; }
    void SetJetpackFuel(float fuel) { jetpackFuel_ = fuel; }

    // On the ground: vertical velocity = jumpForce.
    void Jump();
    // With fuel: the jetpack is pressed now (it thrusts 0.3 s later).
    void ActivateJetpack();
    void DeactivateJetpack();
    // Look input in degrees: mouseX turns right, mouseY looks up.
    void RotateCamera(float mouseX, float mouseY);
    // Puts the player down where the transform now is, facing `yaw` and looking `pitch` degrees down,
    // at once and at rest (after a teleport, or getting out of a vehicle); the fall is not counted.
    void StandAt(float yaw, float pitch);
    bool CanUseJetpack() const { return jetpackFuel_ > 0; }
    float GetJetpackFuelPercentage() const { return jetpackFuel_ / maxJetpackFuel; }
    // The last movement step pushed the player up with the jetpack.
    bool isThrusting() const { return thrusting_; }
    // Metres walked on the ground during the last movement step (footsteps count it).
    float groundDistanceLastStep() const { return groundDistance_; }

    void OnStart() override;
    void LateUpdate() override;

private:
    void MovementStep(float dt);
    void RespawnIfFallenOut();
    void ReadKeyboard();
    float jetpackFuel_ = 100;
    bool thrusting_ = false;
    float groundDistance_ = 0;
};

}  // namespace loam::game
