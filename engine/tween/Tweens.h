#pragma once
// Making tweens. Each starts at once (its start value is read when it first advances, after its
// delay), eases with the manager's default ease (OutQuad) unless SetEase is called, and is advanced by
// the TweenManager once per frame. Tweens of a transform or a rectangle end with its object.
//
// Rotations: RotateMode::Shortest turns the short way to the target orientation (spherical
// interpolation); RotateMode::FollowAngles interpolates the Euler angles from the current ones (each in
// [0, 360)) to the given ones as written, so (0, 720, 0) turns twice around and (0, -90, 0) from 0 turns
// back by a quarter.
#include <functional>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace loam {

class RectTransform;

enum class RotateMode { Shortest, FollowAngles };

struct Tweens {
    static Tween Position(Transform& t, Vector3 to, float duration);
    static Tween LocalPosition(Transform& t, Vector3 to, float duration);
    static Tween Rotation(Transform& t, Vector3 eulerTo, float duration,
                          RotateMode mode = RotateMode::Shortest);
    static Tween Rotation(Transform& t, Quaternion to, float duration);
    static Tween LocalRotation(Transform& t, Vector3 eulerTo, float duration,
                               RotateMode mode = RotateMode::Shortest);
    static Tween LocalScale(Transform& t, Vector3 to, float duration);
    static Tween LocalScale(Transform& t, float to, float duration) {
        return LocalScale(t, Vector3{to, to, to}, duration);
    }
    static Tween AnchoredPosition(RectTransform& rt, Vector2 to, float duration);
    // A plain value through a getter and a setter (float, Vector2, Vector3, Color).
    static Tween Value(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween Value(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                       float duration);
    static Tween Value(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                       float duration);
    static Tween Value(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
    // Calls fn once after `delay` seconds of game time (or unscaled time with ignoreTimeScale).
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

    // Kills every tween bound to the object; returns how many.
    static int Kill(const GameObject& object, bool complete = false);
    static void KillAll(bool complete = false);

    static void SetUseSmoothDeltaTime(bool smooth) { TweenManager::Get().useSmoothDeltaTime = smooth; }
    static void SetCapacity(int tweens, int sequences) { TweenManager::Get().SetCapacity(tweens, sequences); }
    static void SetDefaultEase(Ease ease) { TweenManager::Get().defaultEase = ease; }
    static int activeCount() { return TweenManager::Get().activeCount(); }
};

}  // namespace loam
