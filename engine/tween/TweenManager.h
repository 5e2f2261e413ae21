#pragma once
// Runs every tween and tween delayed call of the engine, in phase 4 of the frame (AfterUpdate: after
// Update, the timed tasks and the engine's delayed calls), in the order they were made. Created on
// first use.
//
// Time. Each tween advances by the frame's scaled time (or unscaled time with SetUpdate(true)),
// counted in whole microseconds so that nothing drifts; a loop ends within 100 µs of its duration
// (frame times are rounded to microseconds). Time is not lost between steps: the time past the end of
// a loop runs into the next loop, and a tween or delayed call made in a completion callback starts
// with the time left of that frame (converted between the scaled and unscaled clocks), so chained
// slides and waits keep exact time. A tween made during the pass otherwise starts next frame; one made
// before the pass (in Update, say) takes this frame's step.
// With SetUseSmoothDeltaTime(true), scaled tweens advance by a smoothed frame time instead (the
// unscaled frame time averaged over recent frames, times the current time scale, so that a time scale
// of 0 still stops them at once).
// Capacity: storage for SetCapacity(tweens, sequences) tweens is kept ready; more are allowed and the
// capacity grows (a warning is logged once per growth).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

namespace loam {

// Captures a tween's start value and applies an eased fraction (which may overshoot 0..1).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Capture() = 0;
    virtual void Apply(float t, bool snap) = 0;
};

class TweenManager : public Subsystem {
public:
    TweenManager();
    ~TweenManager() override;
    static TweenManager& Get();
    static TweenManager* GetIfExists() { return instance_; }

    Tween Create(std::unique_ptr<TweenDriver> driver, float duration, const GameObject* link);
    void AfterUpdate() override;

    Ease defaultEase = Ease::OutQuad;
    bool useSmoothDeltaTime = false;
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return capacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }
    int activeCount() const { return active_; }

    int KillLinked(const GameObject& object, bool complete);
    void KillAll(bool complete);

private:
    friend class Tween;
    struct Data {
        uint64_t id = 0;
        bool alive = false;
        bool paused = false;
        bool started = false;
        bool completing = false;
        std::unique_ptr<TweenDriver> driver;
        int64_t durationUs = 0;
        int64_t delayLeftUs = 0;
        int64_t elapsedUs = 0;
        int loops = 1;
        int completedLoops = 0;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        bool snap = false;
        bool hasLink = false;
        const GameObject* linkObject = nullptr;
        std::weak_ptr<LifeToken> link;
        uint64_t createdInPass = 0;  // 0: made outside a pass
        bool hasHandover = false;
        bool handoverUnscaled = false;  // the clock the handed-over time was measured on
        int64_t handoverUs = 0;
        std::function<void()> onUpdate, onStepComplete, onComplete, onKill;
    };
    Data* Find(const Tween& t) const;
    void Advance(Data& d, int64_t dt);
    void ApplyFraction(Data& d, double loopFraction);
    void Finish(Data& d, bool complete);
    void Compact();
    int64_t StepFor(bool unscaled) const { return unscaled ? stepUnscaledUs_ : stepScaledUs_; }

    static inline TweenManager* instance_ = nullptr;
    static inline uint64_t nextId_ = 0;  // never reset: handles of an old engine never match
    std::vector<std::unique_ptr<Data>> slots_;
    std::vector<uint32_t> order_;  // live slots in creation order
    std::vector<uint32_t> free_;
    int capacity_ = 200;
    int sequenceCapacity_ = 50;
    int active_ = 0;
    uint64_t pass_ = 0;
    bool inPass_ = false;
    int64_t stepScaledUs_ = 0, stepUnscaledUs_ = 0;
    float smoothUnscaled_ = 0;
    bool smoothPrimed_ = false;
    struct Handover {
        bool active = false;
        bool unscaled = false;
        int64_t leftoverUs = 0;
    } handover_;
};

}  // namespace loam
