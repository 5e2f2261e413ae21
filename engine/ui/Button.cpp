/*
 * Counts the pointers holding a button, forwards clicks to onClick, and picks the tint or sprite
 * for its current state.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace loam {

Image* Button::image() const {
    if (Image* t = targetGraphic.Get()) return t;
    return GetComponent<Image>();
}

void Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

Color Button::StateColor() const {
    if (transition != ButtonTransition::ColorTint) return Color::white();
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

// Returns a reference to own or to a member, so own must outlive its use. A state whose sprite is
// empty falls back to own.
const std::string& Button::StateSprite(const std::string& own) const {
    if (transition != ButtonTransition::SpriteSwap) return own;
    if (!interactable && !disabledSprite.empty()) return disabledSprite;
    if (interactable && isPressed() && !pressedSprite.empty()) return pressedSprite;
    return own;
}

void Button::OnPointerDown(const PointerEventData&) {
    ++pressed_;
}

void Button::OnPointerUp(const PointerEventData&) {
    // OnDisable resets the count, so a release can arrive when it is already 0.
    if (pressed_ > 0) --pressed_;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

}  // namespace loam
