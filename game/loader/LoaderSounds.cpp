/*
 * Derives three loop volumes per frame from the vehicle's state and hands each to Loop, which
 * starts, updates or stops its source. The smoothed load_ and the last arm and bucket angles carry
 * over between frames.
 */
#include "game/loader/LoaderSounds.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace loam::game {

void LoaderSounds::Loop(const Ref<AudioSource>& s, float volume) {
    if (!s) return;
    if (volume <= 0.001f) {
        if (s->isPlaying()) s->Stop();
        return;
    }
    s->volume = volume;
    s->loop = true;
    if (s->isPlaying())
        s->Refresh();
    else
        s->Play();
}

void LoaderSounds::Update() {
    if (!vehicle) return;
    const bool running = !driver || driver->isActiveAndEnabled();
    const float speed = std::fabs(vehicle->ForwardSpeed()) / std::max(vehicle->topSpeed, 0.1f);
    // The larger of throttle and speed share counts, so coasting still sounds loaded. Approached
    // at 2.5 per second, a full load takes 0.4 s to build.
    const float wanted = running ? Mathf::Clamp01(std::max(std::fabs(vehicle->throttle()), speed)) : 0.0f;
    // The engine takes a moment to pick up and to settle.
    load_ = Mathf::MoveTowards(load_, wanted, Time::deltaTime() * 2.5f);
    // At load 0.5 and the default volumes, idle plays at 0.35 * 0.7 = 0.245 and the working loop
    // at 0.35.
    Loop(engineIdle, running ? idleVolume * (1 - 0.6f * load_) : 0.0f);
    Loop(engineLoad, running ? loadVolume * load_ : 0.0f);
    const bool working = vehicle->armAngle() != lastArm_ || vehicle->bucketAngle() != lastBucket_;
    lastArm_ = vehicle->armAngle();
    lastBucket_ = vehicle->bucketAngle();
    Loop(hydraulics, running && working ? hydraulicsVolume : 0.0f);
}

void LoaderSounds::OnDisable() {
    Loop(engineIdle, 0);
    Loop(engineLoad, 0);
    Loop(hydraulics, 0);
}

}  // namespace loam::game
