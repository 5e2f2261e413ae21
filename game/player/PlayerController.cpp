#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#ifdef __ANDROID__
#include "engine/core/Application.h"
#endif

namespace loam::game {

namespace {

// An angle in degrees as the equivalent in (-180, 180]: a stored pitch of 350 is 10° up.
float SignedAngle(float degrees) {
    return Mathf::DeltaAngle(0, degrees);
}

}  // namespace

void PlayerController::OnStart() {
    if (IsDuplicate()) return;
    characterController = GetComponent<CharacterController>();
    if (!healthManager) healthManager = GetComponent<PlayerHealthManager>();
    if (!healthManager) healthManager = gameObject().scene().FindFirst<PlayerHealthManager>();
    jetpackFuel_ = maxJetpackFuel;
    rotationX = transform().eulerAngles().y;
    targetRotation = transform().rotation();
    if (cam) {
        rotationY = cam->transform().localEulerAngles().x;  // as stored, in [0, 360)
        targetCamRotation = cam->transform().localRotation();
    }
}

void PlayerController::Jump() {
    if (!enabled() || !characterController) return;
    if (characterController->isGrounded()) velocity.y = jumpForce;
}

void PlayerController::ActivateJetpack() {
    if (!enabled() || jetpackFuel_ <= 0) return;
    isJetpackActive = true;
    timeWhenJetPackButtonClicked = Time::time();
}

void PlayerController::DeactivateJetpack() {
    isJetpackActive = false;
}

void PlayerController::RotateCamera(float mouseX, float mouseY) {
    if (!enabled()) return;
    rotationX += mouseX;
    // The pitch read at start lies in [0, 360): a camera tilted slightly up reads 350, which must
    // count as -10 and not be clamped to the +90 limit.
    rotationY = std::clamp(SignedAngle(rotationY) - mouseY, -90.0f, 90.0f);
    targetRotation = Quaternion::AngleAxis(rotationX, Vector3::up());
    targetCamRotation = Quaternion::Euler(rotationY, 0, 0);
}

void PlayerController::LateUpdate() {
    if (keyboardControls) ReadKeyboard();
    MovementStep(Time::deltaTime());
#ifdef __ANDROID__
    Application::SetTargetFrameRate(120);
#endif
}

void PlayerController::StandAt(float yaw, float pitch) {
    rotationX = yaw;
    rotationY = std::clamp(SignedAngle(pitch), -90.0f, 90.0f);
    targetRotation = Quaternion::AngleAxis(rotationX, Vector3::up());
    targetCamRotation = Quaternion::Euler(rotationY, 0, 0);
    transform().SetRotation(targetRotation);
    if (cam) cam->transform().SetLocalRotation(targetCamRotation);
    velocity = Vector3::zero();
    isJetpackActive = false;
    if (healthManager) healthManager->ResetFallHeight();
}

void PlayerController::RespawnIfFallenOut() {
    if (transform().position().y >= fallOutHeight) return;
    Log::Warning("The player fell out of the world (height {0} m); put back at the start",
                 transform().position().y);
    transform().SetPosition(respawnPosition);
    StandAt(rotationX, rotationY);
}

void PlayerController::ReadKeyboard() {
    if (Input::GetKeyDown(KeyCode::Space)) {
        Jump();
        ActivateJetpack();
    }
    if (Input::GetKeyUp(KeyCode::Space) || Input::GetKeyUp(KeyCode::LeftShift)) DeactivateJetpack();
}

void PlayerController::MovementStep(float dt) {
    thrusting_ = false;
    groundDistance_ = 0;
    if (!characterController || !characterController->isActiveAndEnabled()) return;

    // 1. Input.
    Vector2 stick = joystick ? joystick->Direction() : Vector2{0, 0};
    if (keyboardControls) {
        stick.x += Input::GetAxis("Horizontal");
        stick.y += Input::GetAxis("Vertical");
    }
    const float h = std::clamp(stick.x, -1.0f, 1.0f);
    const float v = std::clamp(stick.y, -1.0f, 1.0f);

    // 2. Walk.
    const float k = healthManager && healthManager->CurHealth() <= 0 ? 0.5f : 1.0f;
    const Vector3 walk = (transform().forward() * v + transform().right() * h) * (dt * k * moveSpeed);
    // A zero move would clear the grounded state that the last vertical move found (only a move
    // that reaches the ground reports it), so standing still skips it.
    const bool stoodBefore = characterController->isGrounded();
    if (walk.sqrMagnitude() > 0) {
        const bool wasGrounded = stoodBefore;
        const Vector3 before = transform().position();
        characterController->Move(walk);
        if (wasGrounded) {
            const Vector3 moved = transform().position() - before;
            groundDistance_ = Vector2{moved.x, moved.z}.magnitude();
        }
    }

    // 3. Vertical velocity.
    if (isJetpackActive && jetpackFuel_ > 0 && Time::time() > timeWhenJetPackButtonClicked + kJetpackDelay) {
        velocity.y = jetpackForce;
        thrusting_ = true;
        jetpackFuel_ -= fuelConsumptionRate * dt;
        if (jetpackFuel_ <= 0) {
            jetpackFuel_ = 0;
            isJetpackActive = false;
        }
    } else {
        // The grounded state is the last move's, so on the frame of a jump the player still stands
        // on the ground: a rising speed is kept, not reset to the press-down speed.
        if (characterController->isGrounded() && velocity.y <= 0)
            velocity.y = -1;
        else
            velocity.y -= gravity * dt;
        if (jetpackFuel_ < maxJetpackFuel && !isJetpackActive)
            jetpackFuel_ = std::min(jetpackFuel_ + fuelRechargeRate * dt, maxJetpackFuel);
    }

    // 4. Fall or rise. Walking down a slope, the ground drops away faster than the press-down speed
    // follows it: a player who stood on the ground and is not rising is kept on it, down to the
    // steepest walkable slope under the distance walked (walking off a ledge, the drop is more than
    // that and the player falls).
    Vector3 fall = velocity * dt;
    if (stoodBefore && velocity.y <= 0 && groundDistance_ > 0)
        fall.y -= groundDistance_ * std::tan(characterController->slopeLimit * Mathf::Deg2Rad);
    characterController->Move(fall);

    RespawnIfFallenOut();

    // 5. Turn towards the look targets.
    const float t = Mathf::Clamp01(smoothSpeed * dt);
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), targetRotation, t));
    if (cam)
        cam->transform().SetLocalRotation(
            Quaternion::Slerp(cam->transform().localRotation(), targetCamRotation, t));
}

}  // namespace loam::game
