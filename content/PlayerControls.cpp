/*
 * Lays out the touch controls on a canvas of their own. The look pad, joystick, jump and jetpack
 * are tied to the player here, while the dig and interaction buttons are returned without handlers
 * for the caller to connect. Creation order is also stacking order, so the pad that covers much of
 * the screen has to come first. Images that are mere decoration ignore the pointer, so a touch
 * reaches the control beneath them.
 */
#include "content/PlayerControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/player/CameraLookUIController.h"

namespace loam::content {

using game::PlayerController;

namespace {

const Color kButtonColour{0.1f, 0.13f, 0.18f, 0.62f};

// Pass false for `raycast` on anything drawn over a control, or it will take the touches meant for
// that control.
Image* AddImage(RectTransform* rt, const char* sprite, Color colour, bool raycast = true) {
    auto* img = rt->gameObject().AddComponent<Image>();
    img->sprite = sprite;
    img->color = colour;
    img->raycastTarget = raycast;
    img->preserveAspect = true;
    return img;
}

// A round button anchored to the bottom-right corner, with its icon; `icon` ignores the pointer.
RectTransform* RoundButton(Scene& s, const char* name, Transform* parent, Vector2 fromCorner, float size,
                           const char* icon, float iconScale = 0.58f) {
    RectTransform* rt = CreateUIObject(s, name, parent, {}, {size, size});
    // Offsets count from the bottom-right corner, so x is negative and y positive for a button on
    // the screen; the dig button's {-250, 250} is an example.
    rt->SetAnchors({1, 0}, {1, 0});
    rt->SetAnchoredPosition(fromCorner);
    AddImage(rt, "circle", kButtonColour);
    RectTransform* iconRt = CreateUIObject(s, std::string(name) + "Icon", &rt->transform(), {},
                                           {size * iconScale, size * iconScale});
    AddImage(iconRt, icon, Color::white(), false);
    return rt;
}

// An interaction button with its word under the icon, above the movement joystick (clear of the
// shovel in the lower right of the view); shown by the targeting.
Button* InteractButton(Scene& s, const char* name, Transform* parent, const char* icon, const char* word) {
    RectTransform* rt = RoundButton(s, name, parent, {}, 190, icon, 0.5f);
    // Replaces the bottom-right anchoring that RoundButton applied. The position that follows is
    // measured from the bottom-left corner, so the two calls belong together.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition(kInteractButtonPlace);
    rt->GetComponent<Image>()->color = {0.95f, 0.68f, 0.16f, 0.92f};
    // The button reaches 95 units below its centre and the label's top edge lies at -128 + 25 =
    // -103, which leaves a gap of 8.
    RectTransform* label =
        CreateUIObject(s, std::string(name) + "Label", &rt->transform(), {0, -128}, {260, 50});
    auto* text = label->gameObject().AddComponent<Text>();
    text->text = word;
    text->fontSize = 34;
    text->alignment = TextAnchor::MiddleCenter;
    auto* button = rt->gameObject().AddComponent<Button>();
    rt->gameObject().SetActive(false);
    return button;
}

// The ring takes the touch and carries the Joystick; the knob ignores the pointer, so a drag that
// starts on it still lands on the ring.
Joystick* MoveJoystick(Scene& s, Transform* parent) {
    RectTransform* ring = CreateUIObject(s, "MoveJoystick", parent, {}, {320, 320});
    ring->SetAnchors({0, 0}, {0, 0});
    ring->SetAnchoredPosition({270, 260});
    AddImage(ring, "joystick_ring", {1, 1, 1, 0.8f});
    RectTransform* knob = CreateUIObject(s, "MoveJoystickKnob", &ring->transform(), {}, {130, 130});
    AddImage(knob, "joystick_knob", {1, 1, 1, 0.95f}, false);
    auto* joystick = ring->gameObject().AddComponent<Joystick>();
    joystick->background = ring;
    joystick->handle = knob;
    return joystick;
}

}  // namespace

PlayerControls BuildPlayerControls(Scene& s, PlayerController& player) {
    PlayerControls c;
    c.canvas = s.CreateObject("PlayerControlsCanvas");
    c.canvas->AddComponent<RectTransform>();
    c.canvas->AddComponent<Canvas>();
    Transform* root = &c.canvas->transform();

    // First, so that every button lies on top of it.
    RectTransform* pad = CreateUIObject(s, "LookPad", root, {}, {0, 0});
    // Covers the full height from 42% of the width to the right edge: on a canvas 1920 wide, from
    // about 806 on. The strip to the left stays free for the joystick.
    pad->SetAnchors({0.42f, 0}, {1, 1});
    pad->SetSizeDelta({0, 0});
    // Fully transparent, yet still a raycast target: the image is there to receive drags, not to
    // be seen.
    AddImage(pad, "", {0, 0, 0, 0});
    c.lookPad = pad->gameObject().AddComponent<game::CameraLookUIController>();
    c.lookPad->player = &player;

    c.moveJoystick = MoveJoystick(s, root);
    player.joystick = c.moveJoystick;

    RectTransform* dig = RoundButton(s, "DigButton", root, {-250, 250}, 250, "shovel");
    dig->gameObject().AddComponent<Button>();
    c.dig = dig->gameObject().AddComponent<HoldButton>();

    // The canvas is not a child of the body and may outlive it, so each handler tests this
    // reference before using it.
    Ref<PlayerController> body = &player;
    // Left of the dig button and above the tool bar along the bottom edge.
    RectTransform* jump = RoundButton(s, "JumpButton", root, {-490, 300}, 160, "jump", 0.5f);
    jump->gameObject().AddComponent<Button>();
    // Acts on the press, so the jump does not wait for the finger to lift; being a single action,
    // it needs no release handler.
    jump->gameObject().AddComponent<HoldButton>()->onPress.Subscribe([body] {
        if (body) body->Jump();
    });
    RectTransform* jetpack = RoundButton(s, "JetpackButton", root, {-250, 530}, 160, "jetpack");
    jetpack->gameObject().AddComponent<Button>();
    auto* hold = jetpack->gameObject().AddComponent<HoldButton>();
    // Thrust lasts as long as the button is held, so press and release must stay paired.
    hold->onPress.Subscribe([body] {
        if (body) body->ActivateJetpack();
    });
    hold->onRelease.Subscribe([body] {
        if (body) body->DeactivateJetpack();
    });

    // Both interaction buttons use the same place and would cover each other if shown together.
    c.treasureInteract = InteractButton(s, "TreasureInteractButton", root, "grab", "Pick up");
    c.toolsInteract = InteractButton(s, "ToolsInteractButton", root, "gear", "Use");

    // Sits in the middle of the view, over the look pad, and lets drags through to it.
    RectTransform* aim = CreateUIObject(s, "AimDot", root, {}, {84, 84});
    AddImage(aim, "crosshair", Color::white(), false);
    return c;
}

}  // namespace loam::content
