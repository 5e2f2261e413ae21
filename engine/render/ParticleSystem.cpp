/*
 * Emits, moves and ages particles in world space, so those already out do not follow the object.
 * Update runs Simulate, which advances the existing particles before emitting new ones from bursts
 * and the steady rate; Collect then hands them out with size and colour changed by age. The cycle
 * time and the unpaid fraction of a particle carry over between steps until Play resets them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace loam {

void ParticleSystem::OnCreate() {
    // Setting the lowest bit rules out a seed of 0, a state that xorshift cannot leave.
    if (seed == 0) seed = Random::NextU64() | 1;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 fire at once.
    for (const Burst& b : bursts)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::Random01() {
    if (rng_ == 0) rng_ = seed ? seed : 0x9E3779B97F4A7C15ull;  // seeded at the first emission
    // xorshift64*: small, fast, and the same everywhere.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but stays below
    // 1.
    return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

float ParticleSystem::RandomIn(Range r) {
    return r.min + (r.max - r.min) * Random01();
}

void ParticleSystem::Emit(int count) {
    // At the limit the rest of the count is dropped, not put off.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    const Transform& t = transform();
    Vector3 localPos, localDir;
    switch (shape) {
        case Shape::Point:
            localDir = Vector3::forward();
            break;
        case Shape::Sphere: {
            // A uniform direction, at a random depth inside the sphere.
            float z = Random01() * 2 - 1, a = Random01() * 2 * Mathf::PI;
            float r = std::sqrt(std::max(0.0f, 1 - z * z));
            localDir = {r * std::cos(a), r * std::sin(a), z};
            // The cube root evens out the density: half the sphere's volume lies within 0.79 of
            // its radius, and cbrt(0.5) is 0.79.
            localPos = localDir * (radius * std::cbrt(Random01()));
            break;
        }
        case Shape::Cone: {
            // The square root spreads particles evenly over the disc. d also scales the spread:
            // from the centre they fly straight ahead, from the rim at the full angle.
            float a = Random01() * 2 * Mathf::PI, d = std::sqrt(Random01());
            float spread = std::tan(Mathf::Clamp(angle, 0.0f, 89.0f) * Mathf::Deg2Rad) * d;
            localPos = Vector3{std::cos(a), std::sin(a), 0} * (radius * d);
            localDir = Vector3{std::cos(a) * spread, std::sin(a) * spread, 1}.normalized();
            break;
        }
    }
    State s;
    s.position = t.TransformPoint(localPos);
    s.velocity = t.TransformDirection(localDir) * RandomIn(startSpeed);
    s.age = 0;
    // Staying above zero keeps the division by lifetime in Collect valid.
    s.lifetime = std::max(0.01f, RandomIn(startLifetime));
    s.size = std::max(0.0f, RandomIn(startSize));
    s.rotation = RandomIn(startRotation);
    s.color = startColor;
    particles_.push_back(s);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what is out, dropping the dead.
    float fall = 9.81f * gravity * dt;
    // Drag 2 over 0.1 s keeps 80% of the velocity; the clamp stops a long step from reversing it.
    float keep = std::max(0.0f, 1 - drag * dt);
    size_t w = 0;
    for (State& s : particles_) {
        s.age += dt;
        if (s.age >= s.lifetime) continue;
        s.velocity.y -= fall;
        s.velocity *= keep;
        s.position += s.velocity * dt;
        // Packs survivors towards the front in their old order; w cannot overtake the particle
        // being read.
        particles_[w++] = s;
    }
    particles_.resize(w);

    if (emitting_) {
        float before = cycleTime_;
        float after = before + dt;
        // Leaving out the start of the interval keeps a burst from firing again in the next step.
        for (const Burst& b : bursts)
            if (b.time > before && b.time <= after) Emit(b.count);
        emitDebt_ += rateOverTime * dt;
        // At 10 a second and steps of 0.25 s, the debt reaches 2.5 and emits 2, then reaches 3 and
        // emits 3.
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
        cycleTime_ = after;
        if (cycleTime_ >= duration) {
            if (loop && duration > 0) {
                // The overshoot counts towards the new cycle, and bursts up to that point fire now
                // because the next step looks only at later ones.
                cycleTime_ = std::fmod(cycleTime_, duration);
                for (const Burst& b : bursts)
                    if (b.time <= cycleTime_) Emit(b.count);
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Collect(std::vector<Particle>& out) const {
    for (const State& s : particles_) {
        float t = s.age / s.lifetime;
        // The factor starts at white, so the colour runs from startColor to startColor times
        // endColor.
        Color factor = Color::Lerp(Color::white(), endColor, t);
        out.push_back({s.position, s.size * Mathf::LerpUnclamped(1.0f, endSizeMultiplier, t), s.rotation,
                       s.color * factor});
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    if (destroyWhenDone && !isPlaying() && !gameObject().destroyPending()) Destroy(&gameObject());
}

void ParticleSystem::OnEnable() {
    enabled_.push_back(this);
}

void ParticleSystem::OnDisable() {
    enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
}

}  // namespace loam
