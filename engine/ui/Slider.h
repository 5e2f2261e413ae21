#pragma once
// A value between minValue and maxValue (0 and 1 by default) shown by a fill: fillRect's anchors
// span the filled fraction of the slider along `direction`, and handleRect (optional) sits at its end.
// The pointer sets the value when interactable (press or drag on the slider).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace loam {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerDownHandler, public DragHandler {
    LOAM_COMPONENT(Slider)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;  // raised by SetValue when the value changes

    float value() const { return value_; }
    // Clamped to [minValue, maxValue] (rounded with wholeNumbers); updates the fill.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
    // Re-applies the fill and the handle (after the scene changed fillRect or direction).
    void UpdateVisuals();

    void OnCreate() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override { SetFromPointer(e.position); }
    void OnDrag(const PointerEventData& e) override { SetFromPointer(e.position); }
    bool UsesDragThreshold() const override { return false; }

private:
    float Clamp(float v) const;
    void SetFromPointer(Vector2 screen);
    float value_ = 0;
};

}  // namespace loam
