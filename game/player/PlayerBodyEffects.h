#pragma once
// What the player's body shows and sounds like, read from PlayerController after each movement
// step: a footstep (alternating clips) every stepLength metres walked on the ground; while the
// jetpack thrusts, its flames (particle systems) and light burn and its burner sound loops.
// Put it on the player's object after the PlayerController, so that it reads the same frame's step.
// It also sounds the player's state: the hurt clip at every loss of health, the low-battery clip
// when the shovel's battery runs empty (followed through their change events from scene start).
// The view model (hands and shovel) bobs with the steps while walking and settles when standing;
// the headlamp brightens as the player goes down from surfaceHeight, full at headlampFullDepth
// metres below it (off at the surface, where the sun lights the way).
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/PlayerShovelBatteryScript.h"

namespace loam::game {

class PlayerBodyEffects : public Component {
    LOAM_COMPONENT(PlayerBodyEffects)
public:
    Ref<PlayerController> player;
    float stepLength = 1.7f;  // metres walked per footstep
    std::vector<std::shared_ptr<AudioClip>> footstepClips;
    Ref<AudioSource> footstepSource;  // also plays the hurt and low-battery clips
    std::vector<Ref<ParticleSystem>> jetpackFlames;
    Ref<Light> jetpackLight;
    float jetpackLightIntensity = 1.2f;
    Ref<AudioSource> jetpackSource;          // its clip loops while the jetpack thrusts
    Ref<Transform> viewModel;                // bobbed about its local position at scene start
    float bobSide = 0.012f, bobUp = 0.016f;  // metres
    Ref<Light> headlamp;
    float headlampIntensity = 1.1f;
    float surfaceHeight = 0;                 // world height of the ground the depth is measured from
    float headlampFullDepth = 6;             // metres below it
    Ref<PlayerHealthManager> health;         // the one on this object unless set
    Ref<PlayerShovelBatteryScript> battery;  // the single instance unless set
    std::shared_ptr<AudioClip> hurtClip;
    std::shared_ptr<AudioClip> lowBatteryClip;

    int footsteps() const { return footsteps_; }
    // Hurt and low-battery sounds played.
    int voices() const { return voices_; }
    bool flamesBurning() const { return burning_; }

    void OnStart() override;
    void LateUpdate() override;
    void OnDisable() override { SetBurning(false); }
    void OnDestroy() override;

private:
    void SetBurning(bool burning);
    void Bob(float walked);
    void Headlamp();
    void OnHealthChanged(int current, int maximum);
    void OnEnergyChanged(int current, int maximum);
    void PlayVoice(const std::shared_ptr<AudioClip>& clip);
    int lastHealth_ = 0;
    int lastEnergy_ = 0;
    int voices_ = 0;
    Vector3 viewModelRest_;
    float bobPhase_ = 0;   // radians, one step per pi
    float bobWeight_ = 0;  // 0 standing .. 1 walking
    float walked_ = 0;
    int footsteps_ = 0;
    bool burning_ = false;
};

}  // namespace loam::game
