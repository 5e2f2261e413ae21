#pragma once
// What the player's body shows and sounds like, read from PlayerController after each movement
// step: a footstep (alternating clips) every stepLength metres walked on the ground; while the
// jetpack thrusts, its flames (particle systems) and light burn and its burner sound loops.
// Put it on the player's object after the PlayerController, so that it reads the same frame's step.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerController.h"

namespace loam::game {

class PlayerBodyEffects : public Component {
    LOAM_COMPONENT(PlayerBodyEffects)
public:
    Ref<PlayerController> player;
    float stepLength = 1.7f;  // metres walked per footstep
    std::vector<std::shared_ptr<AudioClip>> footstepClips;
    Ref<AudioSource> footstepSource;
    std::vector<Ref<ParticleSystem>> jetpackFlames;
    Ref<Light> jetpackLight;
    float jetpackLightIntensity = 1.6f;
    Ref<AudioSource> jetpackSource;  // its clip loops while the jetpack thrusts

    int footsteps() const { return footsteps_; }
    bool flamesBurning() const { return burning_; }

    void OnStart() override;
    void LateUpdate() override;
    void OnDisable() override { SetBurning(false); }

private:
    void SetBurning(bool burning);
    float walked_ = 0;
    int footsteps_ = 0;
    bool burning_ = false;
};

}  // namespace loam::game
