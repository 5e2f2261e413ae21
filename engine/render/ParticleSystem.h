#pragma once
// A particle emitter. Particles live in world space: once emitted they keep moving on their own,
// so an effect detached from (or left behind by) its parent stays where it was made. Emission is
// a rate per second plus bursts at set times of each cycle of `duration` seconds; each particle
// gets a lifetime, speed, size, rotation and colour from the start ranges and then changes its
// size and colour over its life towards the end values. Simulated in Update with the frame's
// scaled time; random choices come from the system's own generator, seeded from the game's
// Random when the component is created (so a seeded run replays exactly).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/FrameDrawList.h"

namespace loam {

class ParticleSystem : public Component {
    LOAM_COMPONENT(ParticleSystem)
public:
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
    };
    enum class Shape { Point, Sphere, Cone };
    struct Range {
        float min = 0, max = 0;
    };

    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    Range startLifetime{0.8f, 1.2f};  // seconds
    Range startSpeed{1, 2};           // metres per second
    Range startSize{0.15f, 0.25f};    // metres
    Range startRotation{0, 360};      // degrees
    Color startColor = Color::white();
    float gravity = 0;  // multiples of 9.81 m/s² downwards
    float drag = 0;     // fraction of the speed lost per second
    int maxParticles = 200;

    float rateOverTime = 10;  // particles per second while playing
    std::vector<Burst> bursts;

    Shape shape = Shape::Cone;
    float radius = 0.1f;  // of the sphere, or of the cone's base (metres)
    float angle = 25;     // cone half-angle about the object's forward (degrees)

    float endSizeMultiplier = 1;         // size at death / size at birth
    Color endColor{1, 1, 1, 0};          // colour factor at death (1, 1, 1, 1 at birth)
    std::shared_ptr<Texture> texture;    // none: a soft round dot
    BlendMode blend = BlendMode::Alpha;  // Opaque draws as Alpha
    bool lit = true;                     // darkened underground, lit by lamps

    // Destroy the object once the system has stopped and its last particle has died.
    bool destroyWhenDone = false;
    // The generator starts from this at the first emission; 0: taken from Random at creation.
    uint64_t seed = 0;

    void Play();
    // Stops emitting; the particles already out live on unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits now, whatever the state.
    void Emit(int count);
    // Emitting, or stopped with particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Advances by dt seconds (Update calls it with the frame's time).
    void Simulate(float dt);
    // The live particles as the renderer draws them.
    void Collect(std::vector<Particle>& out) const;

    static const std::vector<ParticleSystem*>& all() { return enabled_; }
    void OnCreate() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        Vector3 position, velocity;
        float age, lifetime, size, rotation;
        Color color;
    };
    float RandomIn(Range r);
    float Random01();
    void EmitOne();

    std::vector<State> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    uint64_t rng_ = 0;
    static inline std::vector<ParticleSystem*> enabled_;
};

}  // namespace loam
