#pragma once
// A control that acts while it is held: onPress when the first pointer goes down on it, onRelease
// when the last one lets go (wherever it is released), or when the control is disabled or hidden
// while held. Put a Button beside it for the pressed tint (and a click, if wanted).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace loam {

class HoldButton : public Component, public PointerDownHandler, public PointerUpHandler {
    LOAM_COMPONENT(HoldButton)
public:
    Event<> onPress;
    Event<> onRelease;

    bool isHeld() const { return pointers_ > 0; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    int pointers_ = 0;
};

}  // namespace loam
