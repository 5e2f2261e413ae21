#pragma once
// A clickable control. Click listeners (onClick) are called in the order they were added when the
// pointer is pressed and released over the button without a drag, while the button is interactable
// and active. The target image (the Image on the same object unless targetGraphic is set) shows the
// button's state: with ColorTint its colour is multiplied by the state's colour, with SpriteSwap the
// state's sprite replaces the image's own while it is set (pressed, disabled). The swap happens at
// drawing time (UIDrawList); the image's own fields stay as game code wrote them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace loam {

enum class ButtonTransition { None, ColorTint, SpriteSwap };

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
    LOAM_COMPONENT(Button)
public:
    Event<> onClick;
    bool interactable = true;
    Ref<Image> targetGraphic;  // null: the Image on this object
    ButtonTransition transition = ButtonTransition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string pressedSprite;
    std::string disabledSprite;

    Image* image() const;
    bool isPressed() const { return pressed_ > 0; }
    // A click from code or a script: the same checks as a pointer click.
    void Press();

    // How the target image is drawn now.
    Color StateColor() const;
    const std::string& StateSprite(const std::string& own) const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override { pressed_ = 0; }

private:
    int pressed_ = 0;  // pointers holding the button down
};

}  // namespace loam
