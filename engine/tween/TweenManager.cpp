/*
 * Keeps tweens in numbered slots and steps the live ones in AfterUpdate, while Tween handles reach
 * them through Find by slot and id. A step goes through Advance, which uses up the delay, has the
 * driver read its start value, ends loops and passes the eased fraction on through ApplyFraction.
 * Callbacks run in the middle of this and may kill or create tweens, so Finish just marks a tween
 * dead and Compact frees its slot after the pass. AfterUpdate sets the pass number and both step
 * lengths before its loop, because Create and StepFor depend on them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace loam {

namespace {
// A loop ends when less than this remains: frame times are whole microseconds and 1/60 s is not.
constexpr int64_t kToleranceUs = 100;

// Rounds to the nearest microsecond: 1/60 s becomes 16667.
int64_t Micros(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * 1e6));
}
}  // namespace

TweenManager::TweenManager() {
    instance_ = this;
    slots_.reserve(static_cast<size_t>(capacity_));
    order_.reserve(static_cast<size_t>(capacity_));
}

TweenManager::~TweenManager() {
    // The check keeps an older manager from clearing the pointer of a newer one.
    if (instance_ == this) instance_ = nullptr;
}

TweenManager& TweenManager::Get() {
    // The constructor sets instance_, so adding the subsystem is enough to make the dereference
    // below valid.
    if (!instance_) Engine::Current().AddSubsystem<TweenManager>();
    return *instance_;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    capacity_ = std::max(1, tweens);
    sequenceCapacity_ = std::max(0, sequences);
    slots_.reserve(static_cast<size_t>(capacity_));
    order_.reserve(static_cast<size_t>(capacity_));
}

// A null driver is allowed: such a tween moves no value and just counts time and runs its
// callbacks. A negative duration becomes 0.
Tween TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration, const GameObject* link) {
    if (active_ + 1 > capacity_) {
        capacity_ *= 2;
        Log::Warning("Tween capacity raised to {0}: more tweens run at once than were reserved", capacity_);
        // slots_ holds pointers, so growing it in a callback leaves the Data references held by
        // the running pass valid.
        slots_.reserve(static_cast<size_t>(capacity_));
    }
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Data>());
    }
    Data& d = *slots_[slot];
    d = Data{};
    // The slot may have served an earlier tween; the fresh id is what makes handles to that one
    // fail in Find.
    d.id = ++nextId_;
    d.alive = true;
    d.driver = std::move(driver);
    d.durationUs = std::max<int64_t>(0, Micros(duration));
    d.ease = defaultEase;
    if (link) {
        d.hasLink = true;
        d.linkObject = link;
        d.link = link->lifeToken();
    }
    if (inPass_) {
        // Marks the tween as made in the current pass. It is appended to order_, so the running
        // loop still reaches it and needs the mark to tell it from older tweens.
        d.createdInPass = pass_;
        if (handover_.active) {
            // Made in a completion callback: starts with the time left of this frame.
            d.hasHandover = true;
            d.handoverUnscaled = handover_.unscaled;
            d.handoverUs = handover_.leftoverUs;
        }
    }
    order_.push_back(slot);
    ++active_;
    return Tween(slot, d.id);
}

// Returns null for a default handle (id 0), a dead tween, or a slot that has since been given to
// another tween.
TweenManager::Data* TweenManager::Find(const Tween& t) const {
    if (t.id_ == 0 || t.slot_ >= slots_.size()) return nullptr;
    Data* d = slots_[t.slot_].get();
    return d->alive && d->id == t.id_ ? d : nullptr;
}

void TweenManager::AfterUpdate() {
    ++pass_;
    // Capping the frame time keeps one long stall from pulling the smoothed value far up for many
    // frames.
    const float udt = std::min(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    // Moves a fifth of the way to the new frame time: from 0.016 s, a frame of 0.026 s gives 0.018
    // s. The first frame is taken as it is, since there is nothing to average with.
    smoothUnscaled_ = smoothPrimed_ ? smoothUnscaled_ + (udt - smoothUnscaled_) * 0.2f : udt;
    smoothPrimed_ = true;
    stepUnscaledUs_ = Micros(Time::unscaledDeltaTime());
    stepScaledUs_ = useSmoothDeltaTime ? Micros(static_cast<double>(smoothUnscaled_) * Time::timeScale())
                                       : Micros(Time::deltaTime());

    inPass_ = true;
    // Loops by index and reads the size again each time, because callbacks can append to order_.
    for (size_t i = 0; i < order_.size(); ++i) {
        Data& d = *slots_[order_[i]];
        if (!d.alive) continue;
        // Checked before Advance, so that the pass does not call a driver whose object has been
        // destroyed.
        if (d.hasLink && d.link.expired()) {
            Finish(d, false);
            continue;
        }
        int64_t dt;
        if (d.createdInPass == pass_) {
            if (!d.hasHandover) continue;
            d.hasHandover = false;
            dt = d.handoverUs;
            // Convert the time left from the clock of the tween that completed to this one's.
            if (d.unscaled != d.handoverUnscaled) {
                // The other clock's step is the one the leftover was measured on. With 4000 µs
                // left of a scaled step of 8000 and an unscaled step of 16000, an unscaled tween
                // gets 8000. A source step of 0 has no ratio, so it gives 0.
                int64_t from = StepFor(!d.unscaled), to = StepFor(d.unscaled);
                dt = from > 0 ? static_cast<int64_t>(std::llround(static_cast<double>(dt) * to / from)) : 0;
            }
        } else {
            dt = StepFor(d.unscaled);
        }
        if (d.paused) continue;
        Advance(d, dt);
    }
    inPass_ = false;
    Compact();
}

void TweenManager::ApplyFraction(Data& d, double p) {
    if (!d.driver) return;
    // With Yoyo, loops with an odd count of completed loops before them run from end to start, so
    // completedLoops must still be that of the loop being drawn.
    bool backward = d.loopType == LoopType::Yoyo && (d.completedLoops % 2) == 1;
    float f = static_cast<float>(backward ? 1 - p : p);
    d.driver->Apply(EvaluateEase(d.ease, f), d.snap);
}

void TweenManager::Advance(Data& d, int64_t dt) {
    if (d.delayLeftUs > 0) {
        if (dt < d.delayLeftUs - kToleranceUs) {
            d.delayLeftUs -= dt;
            return;
        }
        // The part of the step beyond the delay goes to the tween: 10000 µs of delay and a step of
        // 16000 leave 6000.
        dt = std::max<int64_t>(0, dt - d.delayLeftUs);
        d.delayLeftUs = 0;
    }
    // The start value is read here, once, after the delay, so changes made to the target during
    // the delay are taken into account.
    if (!d.started) {
        d.started = true;
        if (d.driver) d.driver->Capture();
    }
    d.elapsedUs += dt;
    for (;;) {
        if (d.elapsedUs < d.durationUs - kToleranceUs) break;
        // The tolerance can end a loop slightly early: 499950 of 500000 µs counts as finished, and
        // the leftover is then 0 instead of -50.
        int64_t leftover = std::max<int64_t>(0, d.elapsedUs - d.durationUs);
        bool last = d.loops >= 0 && d.completedLoops + 1 >= d.loops;
        if (last) {
            // Applied before completedLoops goes up, so that the direction is that of the loop now
            // ending. A Yoyo tween with 2 loops therefore ends on its start value.
            ApplyFraction(d, 1.0);
            if (d.onUpdate) d.onUpdate();
            // Any callback may kill this tween, so alive is checked again after each one before
            // going on.
            if (!d.alive) return;
            d.completedLoops++;
            if (d.onStepComplete) d.onStepComplete();
            if (!d.alive) return;
            Handover outer = handover_;
            // Create reads this while onComplete runs, to pass on the leftover time. The previous
            // value is put back afterwards, so tweens made in other callbacks do not inherit it.
            handover_ = {true, d.unscaled, leftover};
            // If onComplete itself calls Kill(true), this flag makes Finish skip the completion
            // part, so the callback does not run a second time.
            d.completing = true;
            if (d.onComplete) d.onComplete();
            handover_ = outer;
            if (d.alive) Finish(d, false);
            return;
        }
        ApplyFraction(d, 1.0);
        d.completedLoops++;
        d.elapsedUs = leftover;
        if (d.onStepComplete) d.onStepComplete();
        if (!d.alive) return;
        if (d.durationUs <= 0) break;  // an endless loop of no length: one loop per step
    }
    double p = d.durationUs > 0 ? static_cast<double>(d.elapsedUs) / static_cast<double>(d.durationUs) : 1.0;
    ApplyFraction(d, std::min(1.0, p));
    if (d.onUpdate) d.onUpdate();
}

// Ends a tween at most once. With complete it first jumps to the end value and runs onUpdate and
// onComplete, but not onStepComplete.
void TweenManager::Finish(Data& d, bool complete) {
    if (!d.alive) return;
    if (complete && !d.completing) {
        d.completing = true;
        if (!d.started && d.driver) d.driver->Capture();
        d.started = true;
        // Makes ApplyFraction use the direction of the last loop: with 2 Yoyo loops this is 1, so
        // the jump goes to the start value. An endless tween goes to the end of its current loop.
        if (d.loops >= 0) d.completedLoops = std::max(0, d.loops - 1);
        ApplyFraction(d, 1.0);
        if (d.loops >= 0) d.completedLoops = d.loops;
        if (d.onUpdate) d.onUpdate();
        if (d.alive && d.onComplete) d.onComplete();
        if (!d.alive) return;
    }
    // Cleared before onKill, so the handle already reads as inactive there and another Kill does
    // nothing.
    d.alive = false;
    --active_;
    if (d.onKill) d.onKill();
}

// Drops dead slots while keeping the order of the rest: with slot 5 dead, 3, 5, 7 becomes 3, 7 and
// 5 goes to free_. It must not run inside the pass, where it would shift the indices and clear
// Data still in use. Clearing a slot also releases its driver and callbacks.
void TweenManager::Compact() {
    size_t w = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t s = order_[i];
        if (slots_[s]->alive) {
            order_[w++] = s;
        } else {
            *slots_[s] = Data{};
            free_.push_back(s);
        }
    }
    order_.resize(w);
}

int TweenManager::KillLinked(const GameObject& object, bool complete) {
    int n = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        Data& d = *slots_[order_[i]];
        // The address alone is not enough, since a new object may lie where a destroyed one was;
        // an expired token rules out the old link.
        if (d.alive && d.hasLink && d.linkObject == &object && !d.link.expired()) {
            Finish(d, complete);
            ++n;
        }
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    for (size_t i = 0; i < order_.size(); ++i) {
        Data& d = *slots_[order_[i]];
        if (d.alive) Finish(d, complete);
    }
}

// --- Tween handle ---

bool Tween::IsActive() const {
    TweenManager* m = TweenManager::GetIfExists();
    return m && m->Find(*this);
}

bool Tween::IsPlaying() const {
    TweenManager* m = TweenManager::GetIfExists();
    auto* d = m ? m->Find(*this) : nullptr;
    return d && !d->paused;
}

void Tween::Kill(bool complete) {
    if (TweenManager* m = TweenManager::GetIfExists())
        if (auto* d = m->Find(*this)) m->Finish(*d, complete);
}

void Tween::Pause() {
    if (TweenManager* m = TweenManager::GetIfExists())
        if (auto* d = m->Find(*this)) d->paused = true;
}

void Tween::Play() {
    if (TweenManager* m = TweenManager::GetIfExists())
        if (auto* d = m->Find(*this)) d->paused = false;
}

// The body runs if the handle still finds its tween. Commas in it must stand inside parentheses,
// or the preprocessor takes them as separate macro arguments.
#define LOAM_TWEEN_SET(body)                           \
    if (TweenManager* m = TweenManager::GetIfExists()) \
        if (auto* d = m->Find(*this)) {                \
            body;                                      \
        }                                              \
    return *this

Tween& Tween::SetEase(Ease ease) {
    LOAM_TWEEN_SET(d->ease = ease);
}

Tween& Tween::SetEase(std::string_view name) {
    auto e = EaseFromName(name);
    if (!e) {
        Log::Warning("Unknown ease \"{0}\"", name);
        return *this;
    }
    return SetEase(*e);
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // 0 becomes 1 loop, and any negative count becomes -1.
    LOAM_TWEEN_SET(d->loops = loops < 0 ? -1 : std::max(1, loops); d->loopType = type);
}

Tween& Tween::SetDelay(float seconds) {
    // On a tween already under way this holds it in place for the given time; the start value is
    // not read again.
    LOAM_TWEEN_SET(d->delayLeftUs = std::max<int64_t>(0, std::llround(seconds * 1e6)));
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    LOAM_TWEEN_SET(d->unscaled = ignoreTimeScale);
}

Tween& Tween::SetLink(const GameObject* object) {
    // Replaces the link given at creation; null removes it.
    LOAM_TWEEN_SET(d->hasLink = object != nullptr; d->linkObject = object;
                   d->link = object ? object->lifeToken() : std::weak_ptr<LifeToken>{});
}

Tween& Tween::SetSnapping(bool snap) {
    LOAM_TWEEN_SET(d->snap = snap);
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    LOAM_TWEEN_SET(d->onUpdate = std::move(fn));
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    LOAM_TWEEN_SET(d->onStepComplete = std::move(fn));
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    LOAM_TWEEN_SET(d->onComplete = std::move(fn));
}
Tween& Tween::OnKill(std::function<void()> fn) {
    LOAM_TWEEN_SET(d->onKill = std::move(fn));
}

#undef LOAM_TWEEN_SET

float Tween::duration() const {
    TweenManager* m = TweenManager::GetIfExists();
    auto* d = m ? m->Find(*this) : nullptr;
    return d ? static_cast<float>(d->durationUs) / 1e6f : 0;
}

float Tween::elapsed() const {
    TweenManager* m = TweenManager::GetIfExists();
    auto* d = m ? m->Find(*this) : nullptr;
    return d ? static_cast<float>(d->elapsedUs) / 1e6f : 0;
}

int Tween::completedLoops() const {
    TweenManager* m = TweenManager::GetIfExists();
    auto* d = m ? m->Find(*this) : nullptr;
    return d ? d->completedLoops : 0;
}

}  // namespace loam
