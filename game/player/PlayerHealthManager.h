#pragma once
// The player's health: lost on landing after a fall higher than `safeHeight` (`damageMultiplier`
// per metre beyond it, the fraction dropped) and by blasts; refilled whole when bought. Below a
// fifth of the maximum every further loss warns the player; at 0 or less the player walks at
// half speed (the movement reads CurHealth). Health may go below 0. The preference "CurHealth"
// holds it, written at every change; on the very first run it is filled at scene start.
//
// Sits on the player's object beside its CharacterController. The fall is measured from the
// height of the last physics step on the ground, so a jetpack flight counts from the take-off.
// Whoever moves the player without walking (a teleport, getting out of the loader) calls
// ResetFallHeight afterwards, so that the move is not taken for a fall.
//
// `healthChanged` (current, maximum) follows every change; refresh only. Main thread; the fall
// check runs in the physics step.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class PlayerHealthManager : public Singleton<PlayerHealthManager> {
    LOAM_COMPONENT(PlayerHealthManager)
public:
    static constexpr int kMaxHealth = 10;
    // Below this share of the maximum a loss warns the player.
    static constexpr float kLowHealthShare = 0.2f;

    float safeHeight = 2;                 // metres of fall that cost nothing; set in the scene
    float damageMultiplier = 10;          // health per metre beyond safeHeight; set in the scene
    Ref<CharacterController> controller;  // found at scene start on this object

    int MaxHealth() const { return maxHealth_; }
    int CurHealth() const { return curHealth_; }
    float lastGroundedHeight() const { return lastGroundedHeight_; }
    bool isGrounded() const { return isGrounded_; }

    // Takes `minus` (no lower limit); warns when the health is then below a fifth of the maximum.
    void MinusHealth(int minus);
    void RefillHealth();
    // The player was moved without falling (teleport, out of the loader): the next landing is
    // measured from the height the player has now.
    void ResetFallHeight();

    // Class-wide, so that a gauge may subscribe before the player exists; subscribers unsubscribe
    // when they are destroyed.
    static inline Event<int, int> healthChanged;

    void FixedUpdate() override;  // the fall check

protected:
    void OnStart() override;

private:
    void SetHealth(int health);
    float Height() const;

    int maxHealth_ = kMaxHealth;
    int curHealth_ = kMaxHealth;
    float lastGroundedHeight_ = 0;
    bool isGrounded_ = false;
};

}  // namespace loam::game
