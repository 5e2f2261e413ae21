#pragma once
// The loader's engine and hydraulics. Two looping engine sounds (idle, working) are blended by the
// load (throttle and speed); the hydraulics loop plays while the arm or the bucket is moving. The
// engine runs while someone drives (the driver is enabled) and stops when the seat is empty.
// Volumes 0..1.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/VehicleController.h"
#include "game/loader/LoaderDriver.h"

namespace loam::game {

class LoaderSounds : public Component {
    LOAM_COMPONENT(LoaderSounds)
public:
    Ref<VehicleController> vehicle;
    Ref<LoaderDriver> driver;
    Ref<AudioSource> engineIdle;
    Ref<AudioSource> engineLoad;
    Ref<AudioSource> hydraulics;
    float idleVolume = 0.35f;
    float loadVolume = 0.7f;
    float hydraulicsVolume = 0.45f;

    // 0 idle .. 1 full throttle at speed, as the engine sounds now.
    float load() const { return load_; }

    void Update() override;
    void OnDisable() override;

private:
    static void Loop(const Ref<AudioSource>& s, float volume);
    float load_ = 0;
    float lastArm_ = 0, lastBucket_ = 0;
};

}  // namespace loam::game
