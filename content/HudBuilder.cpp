/*
 * Assembles the heads-up display from plain UI objects and hands the finished widgets to the
 * scripts that drive them. BuildPlayerHud makes one full-screen root, puts the scripts on it and
 * the widgets under it, and ends with the tool bar; BuildLoaderHud does the same on a smaller
 * scale for the bucket's fill. The player's controller and shovel are looked up once while
 * building, so they have to be in the scene beforehand. HideOnFootHudWhileSeated then ties the
 * finished parts to the seat's event.
 */
#include "content/HudBuilder.h"

#include <vector>
#include "content/SceneKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/loader/BucketFilnessPanelScript.h"
#include "game/loader/LoaderSeat.h"
#include "game/player/PlayerController.h"
#include "game/player/ShovelTerrainDiggerScript.h"
#include "game/ui/BottomUIInventoryBar.h"
#include "game/ui/HudGauges.h"
#include "game/ui/HudMarkers.h"
#include "game/world/PlayerDynomitSpawnerScript.h"
#include "game/world/PlayerLampPlacerScript.h"

namespace loam::content {

using namespace loam::game;

namespace {

const Color kBack{0.09f, 0.11f, 0.15f, 0.85f};
constexpr float kSlot = 124;  // canvas units: about 50 dp
constexpr int kToolBarSlots = 5;
constexpr float kCounterButton = 140;           // the lamp and dynamite buttons
// The fuel ring is centred here, so this has to move together with the jetpack button of the
// on-foot controls, or the ring no longer surrounds it.
constexpr Vector2 kJetpackButtonAt{-250, 530};  // from the lower right, as the on-foot controls place it

// Pins an element to a single point of its parent: with both anchors equal, its size stays as
// created whatever the parent's size. `at` runs from that anchor point to the element's pivot, so
// an element hung from the top edge needs a negative y.
RectTransform* Place(RectTransform* rt, Vector2 anchor, Vector2 pivot, Vector2 at) {
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(at);
    return rt;
}

// A gauge: an icon, then a rounded track with a fill that the slider sets.
Slider* Gauge(Scene& s, const char* name, Transform* parent, Vector2 at, const char* icon, Color fill) {
    RectTransform* root = Place(CreateUIObject(s, name, parent, {}, {420, 56}), {0.5f, 1}, {0.5f, 1}, at);
    AddImage(root, "panel", kBack, false);
    RectTransform* ic =
        Place(CreateUIObject(s, "Icon", &root->transform(), {}, {40, 40}), {0, 0.5f}, {0, 0.5f}, {12, 0});
    AddImage(ic, icon, fill, false);
    RectTransform* track =
        Place(CreateUIObject(s, "Track", &root->transform(), {}, {340, 20}), {0, 0.5f}, {0, 0.5f}, {64, 0});
    AddImage(track, "panel", {0.25f, 0.27f, 0.32f, 1}, false);
    RectTransform* area = CreateUIObject(s, "FillArea", &track->transform(), {}, {0, 0});
    // Anchors at opposite corners with a zero size delta make the area exactly as large as the
    // track, so a full gauge covers it from end to end.
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    RectTransform* bar = CreateUIObject(s, "Fill", &area->transform(), {}, {0, 0});
    bar->SetAnchors({0, 0}, {1, 1});  // the slider sets the horizontal anchors
    bar->SetSizeDelta({0, 0});
    AddImage(bar, "panel", fill, false);
    auto* slider = root->gameObject().AddComponent<Slider>();
    // The gauge is a readout: a finger on it must not change the value.
    slider->interactable = false;
    slider->fillRect = bar;
    // Starts full without raising the slider's change event; the visuals are then refreshed by
    // hand so the bar agrees with the value from the start.
    slider->SetValueWithoutNotify(1);
    slider->UpdateVisuals();
    return slider;
}

// Lays out the shovel's slot followed by five bag slots and registers each with the bar's script.
// The slots are fixed here, so a change of kToolBarSlots alters both the width and the number of
// scripts handed over.
void ToolBar(Scene& s, Transform* canvas) {
    // Six slots of 124, five gaps of 12 and a margin of 12 at either end: 744 + 60 + 24 = 828
    // units.
    const float width = (kToolBarSlots + 1) * kSlot + kToolBarSlots * 12 + 24;
    RectTransform* bar =
        Place(CreateUIObject(s, "ToolBar", canvas, {}, {width, kSlot + 24}), {0.5f, 0}, {0.5f, 0}, {0, 24});
    AddImage(bar, "panel", kBack, false);
    auto* script = bar->gameObject().AddComponent<BottomUIInventoryBarScript>();
    // Makes a slot's highlight: a bright panel 10 units larger than the slot, so that 5 units show
    // on every side of the slot's own background.
    auto frame = [&](Transform* slot, const char* name) {
        RectTransform* f = CreateUIObject(s, name, slot, {}, {0, 0});
        f->SetAnchors({0, 0}, {1, 1});
        f->SetSizeDelta({10, 10});
        AddImage(f, "panel", {1.0f, 0.82f, 0.3f, 0.9f}, false);
        // Has to lie behind the background, or the bright panel would cover the slot instead of
        // framing it.
        f->transform().SetAsFirstSibling();
        return &f->gameObject();
    };
    // Index 0 is the shovel, so bag slot n sits at index n + 1: index 1 is named ToolBarSlot0 and
    // index 5 ToolBarSlot4.
    for (int i = 0; i <= kToolBarSlots; ++i) {
        // Slots repeat every 136 units. The last starts at 12 + 5 * 136 = 692 and ends at 816,
        // which leaves the right margin of 12.
        const float x = 12 + i * (kSlot + 12);
        const std::string name = i == 0 ? "ToolBarShovelSlot" : "ToolBarSlot" + std::to_string(i - 1);
        RectTransform* slot = Place(CreateUIObject(s, name, &bar->transform(), {}, {kSlot, kSlot}), {0, 0.5f},
                                    {0, 0.5f}, {x, 0});
        GameObject* highlight = frame(&slot->transform(), "Highlight");
        RectTransform* back = CreateUIObject(s, "Back", &slot->transform(), {}, {0, 0});
        back->SetAnchors({0, 0}, {1, 1});
        back->SetSizeDelta({0, 0});
        AddImage(back, "panel", {0.22f, 0.25f, 0.31f, 1}, true);
        auto* button = slot->gameObject().AddComponent<Button>();
        if (i == 0) {
            RectTransform* icon = CreateUIObject(s, "Icon", &slot->transform(), {}, {88, 88});
            AddImage(icon, "shovel", Color::white(), false)->preserveAspect = true;
            auto* shovel = slot->gameObject().AddComponent<UIShovelSlotScript>();
            shovel->highlightObj = highlight;
            script->shovelSlotScript = shovel;
            // The click handler holds a Ref and tests it, so a click that comes after the bar's
            // script is gone does nothing.
            Ref<BottomUIInventoryBarScript> ref(script);
            button->onClick.Subscribe([ref] {
                if (ref) ref->ChooseShovel();
            });
            // The shovel's slot is kept out of `slots` and has no item panel; its highlight is
            // also left active, unlike those of the bag slots below.
            continue;
        }
        // The icon and name share this one panel, so the slot script can show or hide an item as a
        // whole while the background and button stay.
        RectTransform* panel = CreateUIObject(s, "Item", &slot->transform(), {}, {0, 0});
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetSizeDelta({0, 0});
        RectTransform* icon = CreateUIObject(s, "Icon", &panel->transform(), {0, 8}, {84, 84});
        Image* iconImage = AddImage(icon, "", Color::white(), false);
        iconImage->preserveAspect = true;
        Text* label = CreateUIObject(s, "Name", &panel->transform(), {0, -46}, {kSlot - 8, 24})
                          ->gameObject()
                          .AddComponent<Text>();
        label->fontSize = 18;
        label->alignment = TextAnchor::MiddleCenter;
        auto* slotScript = slot->gameObject().AddComponent<BottomInventoryToolBarSlotScript>();
        slotScript->itemIcon = iconImage;
        slotScript->button = button;
        slotScript->itemNameText = label;
        slotScript->highlightFrame = highlight;
        slotScript->mainPanel = &panel->gameObject();
        // A bag slot starts empty and unselected: both the frame and the item panel are off until
        // something switches them on.
        highlight->SetActive(false);
        panel->gameObject().SetActive(false);
        // The order of this list is the order on screen, left to right, starting after the shovel.
        script->slots.push_back(slotScript);
    }
}

Text* Label(Scene& s, const char* name, Transform* parent, Vector2 size, float px) {
    Text* t = CreateUIObject(s, name, parent, {}, size)->gameObject().AddComponent<Text>();
    t->fontSize = px;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = {0.92f, 0.94f, 0.98f, 1};
    return t;
}

// A round button at the lower right with an icon and its "x{0}" counter under the icon.
Text* CounterButton(Scene& s, const char* name, Transform* parent, Vector2 fromCorner, const char* icon,
                    Button** button) {
    // The pivot is in the middle, so `fromCorner` gives the button's centre, measured from the
    // parent's lower right corner: negative x goes left, positive y goes up.
    RectTransform* rt = Place(CreateUIObject(s, name, parent, {}, {kCounterButton, kCounterButton}), {1, 0},
                              {0.5f, 0.5f}, fromCorner);
    AddImage(rt, "circle", kBack, true);
    RectTransform* ic = CreateUIObject(s, "Icon", &rt->transform(), {0, 12}, {76, 76});
    AddImage(ic, icon, Color::white(), false)->preserveAspect = true;
    *button = rt->gameObject().AddComponent<Button>();
    RectTransform* count = CreateUIObject(s, "Count", &rt->transform(), {0, -42}, {120, 36});
    Text* t = count->gameObject().AddComponent<Text>();
    t->fontSize = 28;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = {1.0f, 0.82f, 0.3f, 1};
    t->text = "x0";
    return t;
}

// A filled image over the whole of `parent`, filled from `origin` (see Image) by its reader.
Image* FilledImage(Scene& s, RectTransform* parent, const char* sprite, Color colour, FillMethod method,
                   int origin) {
    RectTransform* fill = CreateUIObject(s, "Fill", &parent->transform(), {}, {0, 0});
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    Image* img = AddImage(fill, sprite, colour, false);
    // With this type the image is cut off by fillAmount instead of being resized, so a script
    // drives the display through that single number.
    img->type = ImageType::Filled;
    img->fillMethod = method;
    img->fillOrigin = origin;
    return img;
}

// The jetpack's fuel: a ring round the jetpack button (the on-foot controls' lower right), swept
// clockwise from the top as the fuel fills it.
Image* FuelRing(Scene& s, Transform* parent) {
    // The ring is 196 units across and sits on the jetpack button's centre. This first image is
    // the dim, complete ring; the coloured one returned below lies over it and is swept by the
    // fuel.
    RectTransform* rt = Place(CreateUIObject(s, "JetpackFuelCircle", parent, {}, {196, 196}), {1, 0},
                              {0.5f, 0.5f}, kJetpackButtonAt);
    AddImage(rt, "ring", {0.25f, 0.27f, 0.32f, 0.9f}, false);
    return FilledImage(s, rt, "ring", {1.0f, 0.62f, 0.2f, 1}, FillMethod::Radial360, 2);
}

}  // namespace

// Hangs the readout under the drive panels, so it appears and disappears with them and needs no
// seat handling of its own.
void BuildLoaderHud(Scene& scene, GameObject& drivePanels) {
    RectTransform* root =
        Place(CreateUIObject(scene, "BucketFilnessPanel", &drivePanels.transform(), {}, {460, 64}), {0.5f, 1},
              {0.5f, 1}, {0, -24});
    AddImage(root, "panel", kBack, false);
    RectTransform* ic =
        Place(CreateUIObject(scene, "Icon", &root->transform(), {}, {48, 48}), {0, 0.5f}, {0, 0.5f}, {12, 0});
    AddImage(ic, "bucket", Color::white(), false)->preserveAspect = true;
    // The icon ends at 12 + 48 = 60, the track runs from 72 to 362, and the percent text starts at
    // 460 - 8 - 84 = 368. Widening one of them means moving the others.
    RectTransform* track = Place(CreateUIObject(scene, "Track", &root->transform(), {}, {290, 22}), {0, 0.5f},
                                 {0, 0.5f}, {72, 0});
    AddImage(track, "panel", {0.25f, 0.27f, 0.32f, 1}, false);
    Image* bar = FilledImage(scene, track, "panel", {0.78f, 0.58f, 0.34f, 1}, FillMethod::Horizontal, 0);
    // The bar and the text below both start at zero, so they agree before the script first writes
    // to them.
    bar->fillAmount = 0;
    RectTransform* textAt = Place(CreateUIObject(scene, "Percent", &root->transform(), {}, {84, 48}),
                                  {1, 0.5f}, {1, 0.5f}, {-8, 0});
    Text* text = textAt->gameObject().AddComponent<Text>();
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {0.92f, 0.94f, 0.98f, 1};
    text->text = "0%";
    auto* panel = root->gameObject().AddComponent<BucketFilnessPanelScript>();
    panel->filnessBar = bar;
    panel->filnessText = text;
}

void BuildPlayerHud(Scene& scene, Transform* canvas, Transform* eye, float surfaceHeight) {
    GameObject* hud = scene.CreateObject("PlayerHud", canvas);
    hud->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(*hud)->SetSizeDelta({0, 0});
    Transform* root = &hud->transform();

    // The scripts sit on the display's root rather than on their widgets, so hiding a widget, such
    // as the zero-health panel or the ground text, does not switch off the script that has to show
    // it again.
    auto* battery = hud->AddComponent<BatteryProgressBarScript>();
    // The gauges are 56 high and placed 64 apart, at -20, -84 and -148, which leaves gaps of 8;
    // the depth text takes the next step at -212.
    battery->fillSlider = Gauge(scene, "BatteryGauge", root, {0, -20}, "battery", {0.45f, 0.85f, 0.4f, 1});
    auto* health = hud->AddComponent<HealthProgressBarScript>();
    health->fillSlider = Gauge(scene, "HealthGauge", root, {0, -84}, "heart", {0.95f, 0.35f, 0.35f, 1});

    auto* bag = hud->AddComponent<InventoryFillPanelScript>();
    bag->fillSlider = Gauge(scene, "BagGauge", root, {0, -148}, "item_old_bag", {0.95f, 0.72f, 0.25f, 1});

    Text* depth =
        Place(CreateUIObject(scene, "DepthText", root, {}, {400, 44}), {0.5f, 1}, {0.5f, 1}, {0, -212})
            ->gameObject()
            .AddComponent<Text>();
    depth->fontSize = 30;
    depth->alignment = TextAnchor::MiddleCenter;
    depth->color = {0.92f, 0.94f, 0.98f, 1};
    auto* depthScript = hud->AddComponent<DepthPanelScript>();
    depthScript->playerTransform = eye;
    depthScript->depthText = depth;
    depthScript->surfaceHeight = surfaceHeight;

    RectTransform* zero = CreateUIObject(scene, "ZeroHealthPanel", root, {}, {0, 0});
    zero->SetAnchors({0, 0}, {1, 1});
    zero->SetSizeDelta({0, 0});
    AddImage(zero, "", {0.35f, 0.0f, 0.0f, 0.55f}, true);
    Text* zeroText = CreateUIObject(scene, "ZeroHealthText", &zero->transform(), {}, {1200, 120})
                         ->gameObject()
                         .AddComponent<Text>();
    zeroText->fontSize = 64;
    zeroText->alignment = TextAnchor::MiddleCenter;
    zeroText->text = "<b>You are hurt</b>\n<size=36>Buy a health refill at home</size>";
    // Built hidden and handed to the health script, which holds the reference needed to show it.
    zero->gameObject().SetActive(false);
    health->ZeroHealthPanelNotification = &zero->gameObject();

    auto* fuel = hud->AddComponent<JetpackFuelCircleScript>();
    fuel->fuelCircleImage = FuelRing(scene, root);
    // Looked up once, here. A controller created after this call would not reach the fuel ring.
    fuel->playerController = scene.FindFirst<PlayerController>(true);

    // Under the aim dot while the shovel would reach the ground.
    Text* ground = Label(scene, "GroundText", root, {520, 44}, 28);
    RectTransform::Of(ground->gameObject())->SetAnchoredPosition({0, -76});
    ground->text = "<b>Ground in reach</b>";
    ground->gameObject().SetActive(false);
    auto* groundScript = hud->AddComponent<GroundTextScript>();
    groundScript->groundText = ground;
    // Without an eye, or with one that has no Camera on the same object, the script is left with a
    // null camera.
    groundScript->cam = eye ? eye->gameObject().GetComponent<Camera>() : nullptr;
    // What the shovel digs; the terrain when the scene has no shovel.
    const auto* shovel = scene.FindFirst<ShovelTerrainDiggerScript>(true);
    // Sharing the shovel's own mask keeps the hint in step with what digging can actually hit.
    groundScript->layerMask = shovel ? shovel->layerMask : LayerMask::FromLayer(LayerMask::kTerrain);

    // Above the jump button, left of the jetpack's.
    Button* dynamiteButton = nullptr;
    auto* dynamite = hud->AddComponent<DynamiteButtonScript>();
    dynamite->dynamiteCounterText =
        CounterButton(scene, "DynamiteButton", root, {-490, 540}, "dynamite", &dynamiteButton);
    // The spawner is looked up at each tap instead of being captured, so it may be created or
    // replaced after the display is built. With none present, the tap does nothing.
    dynamiteButton->onClick.Subscribe([] {
        if (PlayerDynomitSpawnerScript* s = PlayerDynomitSpawnerScript::Existing()) s->PlaceDynamit();
    });
    Button* lampButton = nullptr;
    auto* lamp = hud->AddComponent<LampButtonScript>();
    // Stands 240 above the jetpack button's centre. With the ring's radius of 98 and this button's
    // of 70, that leaves 72 units between them.
    lamp->lampCounterText = CounterButton(scene, "LampButton", root, {-250, 770}, "lamp", &lampButton);
    lamp->button = lampButton;
    lampButton->onClick.Subscribe([] {
        if (PlayerLampPlacerScript* s = PlayerLampPlacerScript::Existing()) s->PlaceLamp();
    });

    ToolBar(scene, root);
}

// Looks the parts up by name, so renaming either object breaks the link without an error: a part
// that isn't found is left out. A loader without a LoaderSeat leaves the display as it is.
void HideOnFootHudWhileSeated(Scene& scene, GameObject& loaderRoot) {
    auto* seat = loaderRoot.GetComponent<LoaderSeat>();
    if (!seat) return;
    std::vector<Ref<GameObject>> parts;
    for (const char* name : {"PlayerHud", "OpenInventoryButton"})
        if (GameObject* go = scene.Find(name)) parts.emplace_back(go);
    // The list is captured by copy because the handler outlives this function. Its Refs are tested
    // on each call, so a part destroyed in the meantime is passed over.
    const auto show = [parts](bool seated) {
        for (const auto& part : parts)
            if (part) part->SetActive(!seated);
    };
    // The event reports later changes only, so the present state is applied once by hand;
    // otherwise a player who starts seated would keep the on-foot display.
    show(seat->seated());
    seat->onSeatChanged.Subscribe(show);
}

}  // namespace loam::content
