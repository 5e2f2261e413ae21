/*
 * Turns the state of the player's controller into sound and motion: LateUpdate reads the distance
 * walked and the thrust flag, and passes them on to the footsteps, the burner and the bob, while
 * the headlamp follows height alone. The hurt and low-battery clips come from the events
 * subscribed to in OnStart, whose handlers compare the new value with the last one kept.
 */
#include "game/player/PlayerBodyEffects.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace loam::game {

void PlayerBodyEffects::OnStart() {
    if (!player) player = GetComponent<PlayerController>();
    if (!health) health = GetComponent<PlayerHealthManager>();
    if (!battery) battery = PlayerShovelBatteryScript::Instance();
    if (health) {
        // Read before subscribing: left at 0, the first loss of health would not count as a drop.
        lastHealth_ = health->CurHealth();
        health->healthChanged.Subscribe(this, &PlayerBodyEffects::OnHealthChanged);
    }
    if (battery) {
        lastEnergy_ = battery->CurBatteryEnergy();
        battery->energyChanged.Subscribe(this, &PlayerBodyEffects::OnEnergyChanged);
    }
    // Put out directly, because burning_ starts false and SetBurning(false) would return early.
    if (jetpackLight) jetpackLight->SetEnabled(false);
    if (viewModel) viewModelRest_ = viewModel->localPosition();
    for (auto& flame : jetpackFlames)
        if (flame) flame->Stop(true);
}

void PlayerBodyEffects::LateUpdate() {
    if (!player) return;
    const float walked = player->groundDistanceLastStep();
    if (walked > 0) {
        walked_ += walked;
        if (walked_ >= stepLength) {
            // The remainder carries over: 1.6 m plus 0.3 m sounds one step of 1.7 m and leaves 0.2
            // m.
            walked_ -= stepLength;
            if (footstepSource && !footstepClips.empty())
                footstepSource->PlayOneShot(footstepClips[footsteps_ % footstepClips.size()]);
            ++footsteps_;
        }
    }
    SetBurning(player->isThrusting());
    Bob(walked);
    Headlamp();
}

void PlayerBodyEffects::Bob(float walked) {
    if (!viewModel) return;
    const float dt = Time::deltaTime();
    const bool walking = walked > 0 && dt > 0;
    // The weight takes a quarter of a second between standing and full bob, so the view model
    // eases back to rest.
    bobWeight_ = Mathf::MoveTowards(bobWeight_, walking ? 1.0f : 0.0f, dt * 4);
    if (walking) bobPhase_ += walked / stepLength * Mathf::PI;
    // Sideways the sway changes side with each step, while the height dips once per step, between
    // -bobUp / 2 and +bobUp / 2.
    const Vector3 offset{std::sin(bobPhase_) * bobSide,
                         -std::fabs(std::cos(bobPhase_)) * bobUp + bobUp * 0.5f, 0};
    viewModel->SetLocalPosition(viewModelRest_ + offset * bobWeight_);
}

void PlayerBodyEffects::Headlamp() {
    if (!headlamp) return;
    const float depth = surfaceHeight - headlamp->transform().position().y;
    // At the defaults, 3 m down gives half of headlampIntensity; a full depth of 0 or less keeps
    // the lamp fully lit at any height.
    const float share = headlampFullDepth > 0 ? Mathf::Clamp01(depth / headlampFullDepth) : 1.0f;
    headlamp->intensity = headlampIntensity * share;
    if (headlamp->enabled() != (share > 0)) headlamp->SetEnabled(share > 0);
}

// The events are class-wide: leave them even when the managers went first (their Refs are null
// then, but the events outlive them and would call this destroyed component).
void PlayerBodyEffects::OnDestroy() {
    PlayerHealthManager::healthChanged.UnsubscribeAll(this);
    PlayerShovelBatteryScript::energyChanged.UnsubscribeAll(this);
}

void PlayerBodyEffects::OnHealthChanged(int current, int) {
    if (current < lastHealth_) PlayVoice(hurtClip);
    lastHealth_ = current;
}

void PlayerBodyEffects::OnEnergyChanged(int current, int) {
    // Sounds only on the change from above zero to empty, not on further events at zero.
    if (current <= 0 && lastEnergy_ > 0) PlayVoice(lowBatteryClip);
    lastEnergy_ = current;
}

void PlayerBodyEffects::PlayVoice(const std::shared_ptr<AudioClip>& clip) {
    if (footstepSource && clip) footstepSource->PlayOneShot(clip);
    ++voices_;
}

void PlayerBodyEffects::SetBurning(bool burning) {
    // Called every frame, so only a change may pass; otherwise the burner sound and flames would
    // be told to play again each frame.
    if (burning == burning_) return;
    burning_ = burning;
    for (auto& flame : jetpackFlames) {
        if (!flame) continue;
        if (burning)
            flame->Play();
        else
            flame->Stop();
    }
    if (jetpackLight) {
        jetpackLight->SetEnabled(burning);
        jetpackLight->intensity = jetpackLightIntensity;
    }
    if (jetpackSource) {
        if (burning) {
            jetpackSource->loop = true;
            jetpackSource->Play();
        } else {
            jetpackSource->Stop();
        }
    }
}

}  // namespace loam::game
