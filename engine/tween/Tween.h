#pragma once
// A handle to a running tween or delayed call (see Tweens for making them). Copyable and cheap; a
// handle whose tween has completed or was killed reads as inactive, and every operation on it does
// nothing. The setters return the handle so that they chain:
//   currentTween = Tweens::AnchoredPosition(*rect, to, 0.5f).SetEase(Ease::OutQuad).OnComplete(fn);
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace loam {

class GameObject;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate forward and backward
};

class Tween {
public:
    Tween() = default;

    bool IsActive() const;   // exists: not completed, not killed
    bool IsPlaying() const;  // active and not paused
    explicit operator bool() const { return IsActive(); }

    // Ends the tween. complete = false: it stays where it is and its completion callback does not run;
    // complete = true: it jumps to its end value and runs its completion callback first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    Tween& SetEase(Ease ease);
    Tween& SetEase(std::string_view name);  // an unknown name logs a warning and keeps the ease
    // loops: how many times to play (1 = once); -1 plays without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // true: advances by unscaled time (not stopped by Time::timeScale).
    Tween& SetUpdate(bool ignoreTimeScale);
    // The tween is killed (without completing) when this object is destroyed. Tweens of a transform
    // or rectangle are bound to its object already.
    Tween& SetLink(const GameObject* object);
    // Rounds the tweened values to whole numbers.
    Tween& SetSnapping(bool snap);
    Tween& OnUpdate(std::function<void()> fn);        // after each step that moved it
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop
    Tween& OnComplete(std::function<void()> fn);      // once, when the last loop ends
    Tween& OnKill(std::function<void()> fn);          // once, when it stops for any reason

    float duration() const;  // one loop, seconds
    float elapsed() const;   // in the current loop, seconds
    int completedLoops() const;
    uint64_t id() const { return id_; }
    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

}  // namespace loam
