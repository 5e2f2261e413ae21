#include "game/player/PlayerBodyEffects.h"

namespace loam::game {

void PlayerBodyEffects::OnStart() {
    if (!player) player = GetComponent<PlayerController>();
    if (jetpackLight) jetpackLight->SetEnabled(false);
    for (auto& flame : jetpackFlames)
        if (flame) flame->Stop(true);
}

void PlayerBodyEffects::LateUpdate() {
    if (!player) return;
    const float walked = player->groundDistanceLastStep();
    if (walked > 0) {
        walked_ += walked;
        if (walked_ >= stepLength) {
            walked_ -= stepLength;
            if (footstepSource && !footstepClips.empty())
                footstepSource->PlayOneShot(footstepClips[footsteps_ % footstepClips.size()]);
            ++footsteps_;
        }
    }
    SetBurning(player->isThrusting());
}

void PlayerBodyEffects::SetBurning(bool burning) {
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
