/*
 * Counts the pointers holding the control, so only the first press and the last release raise
 * events.
 */
#include "engine/ui/HoldButton.h"

namespace loam {

void HoldButton::OnPointerDown(const PointerEventData&) {
    if (pointers_++ == 0) onPress.Invoke();
}

void HoldButton::OnPointerUp(const PointerEventData&) {
    // OnDisable may have cleared the count while a finger was still down; its late release must
    // not fire onRelease again.
    if (pointers_ == 0) return;
    if (--pointers_ == 0) onRelease.Invoke();
}

void HoldButton::OnDisable() {
    if (pointers_ == 0) return;
    pointers_ = 0;
    onRelease.Invoke();
}

}  // namespace loam
