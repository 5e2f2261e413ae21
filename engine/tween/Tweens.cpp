/*
 * Builds tweens from a getter, a setter and a target value, and hands them to
 * TweenManager::Create. The drivers here hold that trio: Capture stores what the getter returns,
 * and Apply blends from it to the target and calls the setter. Transform and rectangle tweens pass
 * their object as the link, whereas Value and DelayedCall pass none. Rotations use either
 * spherical interpolation or plain blending of Euler angles, chosen in MakeRotation.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace loam {

namespace {

// Does not clamp t, so eases that overshoot work: from 0 to 10 with t = 1.1 gives 11. The
// overloads below keep this property.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
float Snap(float v) {
    return std::round(v);
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
Vector2 Snap(Vector2 v) {
    return {Snap(v.x), Snap(v.y)};
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
Vector3 Snap(Vector3 v) {
    return {Snap(v.x), Snap(v.y), Snap(v.z)};
}
Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Colours are not rounded even with snapping on, since a component such as 0.4 would turn into 0.
Color Snap(Color c) {
    return c;
}

// Drives any type that has Lerp and Snap overloads above. from_ holds a default value until
// Capture runs, so Capture must come before the first Apply.
template <typename V>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<V()> get, std::function<void(V)> set, V to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Capture() override { from_ = get_(); }
    void Apply(float t, bool snap) override {
        V v = Lerp(from_, to_, t);
        set_(snap ? Snap(v) : v);
    }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V from_{}, to_;
};

// Blends along the rotation arc, also beyond 0..1. Snapping is ignored.
class QuaternionDriver : public TweenDriver {
public:
    QuaternionDriver(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Capture() override { from_ = get_(); }
    void Apply(float t, bool) override { set_(Quaternion::SlerpUnclamped(from_, to_, t)); }

private:
    std::function<Quaternion()> get_;
    std::function<void(Quaternion)> set_;
    Quaternion from_, to_;
};

// V is named at the call, because it cannot be deduced from a lambda passed as a std::function.
template <typename V>
Tween Make(std::function<V()> get, std::function<void(V)> set, V to, float duration, const GameObject* link) {
    return TweenManager::Get().Create(std::make_unique<ValueDriver<V>>(std::move(get), std::move(set), to),
                                      duration, link);
}

// Picks the driver for the mode and the space. FollowAngles tweens a plain Vector3, so angles
// above 360 are kept: 0 to 720 is at 360 halfway through the eased range.
Tween MakeRotation(Transform& t, Vector3 euler, float duration, RotateMode mode, bool local) {
    // The lambdas hold this plain pointer, which does not keep the transform alive. The link is
    // what lets the manager end the tween before stepping it once the object is gone.
    Transform* p = &t;
    const GameObject* link = &t.gameObject();
    if (mode == RotateMode::FollowAngles) {
        if (local)
            return Make<Vector3>([p] { return p->localEulerAngles(); },
                                 [p](Vector3 v) { p->SetLocalEulerAngles(v); }, euler, duration, link);
        return Make<Vector3>([p] { return p->eulerAngles(); }, [p](Vector3 v) { p->SetEulerAngles(v); },
                             euler, duration, link);
    }
    // A quaternion holds no full turns, so a target of 720 degrees is the same as 0 here;
    // FollowAngles is the mode that turns around.
    Quaternion to = Quaternion::Euler(euler);
    if (local)
        return TweenManager::Get().Create(
            std::make_unique<QuaternionDriver>([p] { return p->localRotation(); },
                                               [p](Quaternion q) { p->SetLocalRotation(q); }, to),
            duration, link);
    return Tweens::Rotation(t, to, duration);
}

}  // namespace

Tween Tweens::Position(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Make<Vector3>([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration,
                         &t.gameObject());
}

Tween Tweens::LocalPosition(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Make<Vector3>([p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to,
                         duration, &t.gameObject());
}

Tween Tweens::Rotation(Transform& t, Vector3 eulerTo, float duration, RotateMode mode) {
    // The last argument selects world space; LocalRotation passes true instead.
    return MakeRotation(t, eulerTo, duration, mode, false);
}

// The target is already an orientation, so there is no mode to choose. MakeRotation also ends here
// for world-space Shortest.
Tween Tweens::Rotation(Transform& t, Quaternion to, float duration) {
    Transform* p = &t;
    return TweenManager::Get().Create(
        std::make_unique<QuaternionDriver>([p] { return p->rotation(); },
                                           [p](Quaternion q) { p->SetRotation(q); }, to),
        duration, &t.gameObject());
}

Tween Tweens::LocalRotation(Transform& t, Vector3 eulerTo, float duration, RotateMode mode) {
    return MakeRotation(t, eulerTo, duration, mode, true);
}

Tween Tweens::LocalScale(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Make<Vector3>([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to,
                         duration, &t.gameObject());
}

Tween Tweens::AnchoredPosition(RectTransform& rt, Vector2 to, float duration) {
    RectTransform* p = &rt;
    return Make<Vector2>([p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); },
                         to, duration, &rt.gameObject());
}

// There is no link, so whatever the getter and setter refer to must outlive the tween, unless
// SetLink binds it to an object or the caller kills it in time.
Tween Tweens::Value(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Make<float>(std::move(get), std::move(set), to, duration, nullptr);
}
Tween Tweens::Value(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                    float duration) {
    return Make<Vector2>(std::move(get), std::move(set), to, duration, nullptr);
}
Tween Tweens::Value(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                    float duration) {
    return Make<Vector3>(std::move(get), std::move(set), to, duration, nullptr);
}
Tween Tweens::Value(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    return Make<Color>(std::move(get), std::move(set), to, duration, nullptr);
}

// The wait is the duration of a tween without a driver, and fn is its completion callback. Killing
// the handle cancels the call, while Complete() runs fn at once. As fn runs as a completion
// callback, a DelayedCall made inside it takes over the time left of the frame.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    Tween t = TweenManager::Get().Create(nullptr, delay, nullptr);
    t.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
    return t;
}

// Reaches tweens whose link is this object, including those bound with SetLink; unlinked Value
// tweens and delayed calls are left running.
int Tweens::Kill(const GameObject& object, bool complete) {
    return TweenManager::Get().KillLinked(object, complete);
}

void Tweens::KillAll(bool complete) {
    TweenManager::Get().KillAll(complete);
}

}  // namespace loam
