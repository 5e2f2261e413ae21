/*
 * Holds a number inside a range, shows it through the anchors of the fill and the handle, and
 * turns pointer positions back into numbers. A press or drag goes from SetFromPointer to a 0 to 1
 * fraction, then through SetNormalizedValue and SetValue to SetValueWithoutNotify, which stores
 * the clamped number before UpdateVisuals reads it.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace loam {

// The limits may be given in reverse, as with minValue 10 and maxValue 0; sorting them first keeps
// the comparison valid.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = v < lo ? lo : (v > hi ? hi : v);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing past a limit the slider already sits on raises no event.
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it shows as an empty fill.
    if (maxValue == minValue) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        if (horizontal) {
            // At t = 0.25 a reversed fill spans 0.75 to 1, growing from the far end. The other
            // axis keeps its anchors.
            mn.x = reverse ? 1 - t : 0;
            mx.x = reverse ? 1 : t;
        } else {
            mn.y = reverse ? 1 - t : 0;
            mx.y = reverse ? 1 : t;
        }
        if (mn != fill->anchorMin() || mx != fill->anchorMax()) fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reverse ? 1 - t : t;
        Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
        if (horizontal)
            mn.x = mx.x = at;
        else
            mn.y = mx.y = at;
        if (mn != handle->anchorMin() || mx != handle->anchorMax()) handle->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    if (!interactable) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    Rect r = rt->rect();
    Vector2 local = rt->ScreenToLocal(screen);
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float len = horizontal ? r.width : r.height;
    if (len <= 0) return;
    // r.x is the left edge in local units. With r.x = -50 and width 200, local.x = 100 gives 150 /
    // 200 = 0.75, or 0.25 when reversed.
    float t = horizontal ? (local.x - r.x) / len : (local.y - r.y) / len;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    SetNormalizedValue(reverse ? 1 - t : t);
}

}  // namespace loam
