/*
 * Checks widgets as they work in a running scene: slider, joystick, scroll view, and the draw list
 * built from the element tree. Pointer tests queue touches through Input and then step the engine,
 * since a touch takes effect in the frame that handles it. Draw list tests call BuildUIDrawList()
 * after a layout pass and compare the items in drawing order. The last test swaps a graphic within
 * one frame to make sure the list follows the components that now exist.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace loam::test {
namespace {

TEST_F(UiFixture, SliderValueDrivesItsFill) {
    RectTransform* rt = Panel("Progress", root(), {0, 0}, {400, 20});
    auto* slider = rt->gameObject().AddComponent<Slider>();
    RectTransform* fill = Panel("Fill", &rt->transform(), {0, 0}, {0, 0});
    // Stretched over the slider with no size delta, so the fill's width is its anchor span times
    // 400; the slider only has to move anchorMax.x to show its value.
    fill->SetAnchors({0, 0}, {1, 1});
    slider->fillRect = fill;
    // Starts outside the values used, so the check below fails if the event is never raised.
    float changed = -1;
    slider->onValueChanged.Subscribe([&](float v) { changed = v; });
    Begin();
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(changed, 0.4f);
    // The anchor changes within SetValue; the width of 0.4 × 400 = 160 is read after the layout
    // pass.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.4f);
    engine->Step();
    EXPECT_NEAR(fill->screenRect().width, 160, 1e-3f);
    // Values outside 0 to 1 are clamped, here to 1 and below to 0.
    slider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->SetValue(-2);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0);
}

TEST_F(UiFixture, SliderFollowsThePointer) {
    RectTransform* rt = Panel("Volume", root(), {0, 0}, {400, 20});
    auto* slider = rt->gameObject().AddComponent<Slider>();
    Begin();
    // The slider spans x from 760 to 1160, so 860 is 100 / 400 of the way.
    Tap({860, 540});  // a quarter in
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    slider->interactable = false;
    // The right end, which would give 1 if the slider still took input.
    Tap({1160, 540});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
}

class JoystickTest : public UiFixture {
protected:
    void SetUp() override {
        // Has to come first: it creates the engine and the canvas that the elements below are
        // attached to.
        UiFixture::SetUp();
        area = Panel("MoveJoystick", root(), {-600, -200}, {600, 600});
        stick = area->gameObject().AddComponent<Joystick>();
        // The ring's half width, 100, is the knob's full travel, so an offset of 50 pixels reads
        // as 0.5.
        bg = Panel("Ring", &area->transform(), {0, 0}, {200, 200});
        knob = Panel("Knob", &bg->transform(), {0, 0}, {80, 80});
        stick->background = bg;
        stick->handle = knob;
    }
    RectTransform *area, *bg, *knob;
    Joystick* stick;
};

TEST_F(JoystickTest, FixedDirectionAndRelease) {
    Begin();
    Vector2 c = bg->screenRect().center();
    Input::TouchDown(0, c + Vector2{50, 0});
    engine->Step();
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), 0, 1e-5f);
    // Three times the travel: the direction stops at length 1 and the knob at 100 from the centre,
    // though the finger is further away.
    Input::TouchMove(0, c + Vector2{0, -300});
    engine->Step();
    EXPECT_NEAR(stick->Vertical(), -1, 1e-5f);
    EXPECT_NEAR(knob->anchoredPosition().y, -100, 1e-3f);
    Input::TouchMove(0, c + Vector2{300, 300});
    engine->Step();
    // The length is limited, not each axis on its own, so a full diagonal gives about 0.71 on both
    // axes rather than 1.
    EXPECT_NEAR(stick->Direction().magnitude(), 1, 1e-5f);
    EXPECT_LE(stick->Horizontal(), 1);
    // The release without event data, as a tool that hides the joystick sends it.
    stick->OnPointerUp();
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
    EXPECT_EQ(knob->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(JoystickTest, OnlyThePressingFingerMovesIt) {
    Begin();
    Vector2 c = bg->screenRect().center();
    Input::TouchDown(0, c + Vector2{0, 50});
    // Both touches arrive in the same frame. The first one takes the stick, and the second, also
    // on the ring, must add nothing to Horizontal().
    Input::TouchDown(1, c + Vector2{-50, 0});
    engine->Step();
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-5f);
    EXPECT_NEAR(stick->Horizontal(), 0, 1e-5f);
    // Lifting the other finger must not release the stick; only finger 0 going up resets it.
    Input::TouchUp(1, c);
    engine->Step();
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-5f);
    Input::TouchUp(0, c);
    engine->Step();
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
}

TEST_F(JoystickTest, FloatingAppearsUnderTheFinger) {
    // Set before Begin(), because the ring has to be hidden as soon as the scene has started.
    stick->mode = JoystickMode::Floating;
    Begin();
    EXPECT_FALSE(bg->gameObject().activeSelf());
    Vector2 p = area->screenRect().center() + Vector2{100, 100};
    Input::TouchDown(0, p);
    engine->Step();
    EXPECT_TRUE(bg->gameObject().activeSelf());
    EXPECT_NEAR(bg->screenRect().center().x, p.x, 1e-3f);
    // The ring is centred on the finger, so the press alone gives no direction; only moving away
    // from that point does.
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
    Input::TouchMove(0, p + Vector2{-100, 0});
    engine->Step();
    EXPECT_NEAR(stick->Horizontal(), -1, 1e-5f);
    Input::TouchUp(0, p);
    engine->Step();
    EXPECT_FALSE(bg->gameObject().activeSelf());
    // Besides being hidden, the ring returns to its original place, so one press leaves no offset
    // for the next.
    EXPECT_EQ(bg->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(UiFixture, ScrollViewKeepsItsContentInBounds) {
    RectTransform* view = Panel("OrdersScroll", root(), {0, 0}, {300, 200});
    view->gameObject().AddComponent<Mask>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    RectTransform* content = CreateUIObject(scene(), "Content", &view->transform());
    // Anchored and pivoted at the viewport's top edge, so the content grows downwards as rows are
    // added, and anchoredPosition.y is how far it has been scrolled up.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->gameObject().AddComponent<VerticalLayoutGroup>();
    // The fitter takes the height from the layout group, so the zero size delta above becomes 6 ×
    // 100 = 600 in the layout pass.
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 6; ++i)
        Panel("Row" + std::to_string(i), &content->transform(), {0, 0}, {300, 100});
    scroll->content = content;
    Begin();
    EXPECT_NEAR(content->rect().height, 600, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Drag({{960, 540}, {960, 600}, {960, 640}});  // up by 100
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);
    // The content can travel 600 - 200 = 400. Position 1 is the top and 0 the bottom, so 100
    // scrolled gives 1 - 100 / 400 = 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-5f);
    Drag({{960, 600}, {960, 100}});  // far down: the content stops at its top
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // Zero is the bottom end, so the content moves up by its whole travel of 400.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
    // Rows outside the viewport are not hit.
    engine->Step();
    // The scrolled content reaches from y 440 to 1040 and has a row at 700, but the viewport ends
    // at 640, so the mask must reject the hit.
    EXPECT_EQ(UISystem::Get().Raycast({960, 700}), nullptr);
}

TEST_F(UiFixture, DrawListInOrderWithFillsMasksAndText) {
    GameObject* top = scene().CreateObject("Overlay");
    top->AddComponent<RectTransform>();
    // Banner is created before the root canvas's elements and still has to come last in the list,
    // so sorting order outweighs creation order.
    top->AddComponent<Canvas>()->sortingOrder = 1;
    Panel("Banner", &top->transform(), {0, 0}, {100, 100});
    RectTransform* gauge = Panel("Gauge", root(), {0, 0}, {200, 200});
    auto* img = gauge->gameObject().GetComponent<Image>();
    img->sprite = "fuel";
    img->type = ImageType::Filled;
    img->fillAmount = 0.5f;
    RectTransform* viewport = Panel("View", root(), {0, 0}, {300, 300});
    // A mask with a hidden graphic is still listed, since its item starts the clipping; it is only
    // marked as not visible.
    viewport->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    RectTransform* label = CreateUIObject(scene(), "Label", &viewport->transform(), {0, 0}, {200, 50});
    auto* text = label->gameObject().AddComponent<Text>();
    text->text = "a<b>b</b>";
    text->fontSize = 20;
    RectTransform* buy = Panel("Buy", root(), {0, 0}, {50, 50});
    buy->gameObject().GetComponent<Image>()->sprite = "buy";
    auto* button = buy->gameObject().AddComponent<Button>();
    button->transition = ButtonTransition::SpriteSwap;
    button->disabledSprite = "buy_off";
    button->interactable = false;
    Begin();
    auto items = BuildUIDrawList();
    std::vector<std::string> names;
    for (auto& i : items)
        names.push_back(i.objectName);
    // Canvases by sorting order; the mask brackets its children; objects without graphics are not listed.
    EXPECT_EQ(names, (std::vector<std::string>{"Gauge", "View", "Label", "View", "Buy", "Banner"}));
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].kind, UIDrawItem::Kind::Image);
    EXPECT_EQ(items[0].sprite, "fuel");
    EXPECT_EQ(items[0].imageType, ImageType::Filled);
    EXPECT_FLOAT_EQ(items[0].fillAmount, 0.5f);
    ExpectRect(items[0].bounds, 860, 440, 200, 200);
    EXPECT_EQ(items[1].kind, UIDrawItem::Kind::MaskBegin);
    EXPECT_FALSE(items[1].visible);
    EXPECT_EQ(items[2].kind, UIDrawItem::Kind::Text);
    EXPECT_EQ(items[2].stencilRef, 1);
    EXPECT_EQ(items[2].stencilCompare, StencilCompare::Equal);
    // The clip is the viewport's rectangle, not the label's: 300 × 300 around (960, 540).
    ExpectRect(items[2].clip, 810, 390, 300, 300);
    ASSERT_EQ(items[2].textRuns.size(), 2u);
    EXPECT_EQ(items[2].textRuns[0].text, "a");
    EXPECT_EQ(items[2].textRuns[1].text, "b");
    EXPECT_TRUE(items[2].textRuns[1].style.bold);
    // The label's upper-left corner is (860, 565), and the baseline lies 16 below it at font size
    // 20.
    EXPECT_EQ(items[2].textRuns[0].origin, (Vector2{860, 565 - 16}));
    EXPECT_EQ(items[3].kind, UIDrawItem::Kind::MaskEnd);
    EXPECT_EQ(items[4].sprite, "buy_off");  // swapped while not interactable
    // Buy comes after the mask's end, so the stencil reference has to be back at 0.
    EXPECT_EQ(items[4].stencilRef, 0);
    EXPECT_EQ(items[5].sortingOrder, 1);
    // Hidden objects are not drawn.
    gauge->gameObject().SetActive(false);
    // Read without another Step(): deactivating the gauge takes its one item out of the next list
    // built.
    EXPECT_EQ(BuildUIDrawList().size(), 5u);
}

// Rebuilds its card in its Update, once per request: the old graphic is destroyed and the new one
// added in the same frame, after that frame's layout pass, as a window that refills its cards does.
class CardRebuilder : public Component {
    LOAM_COMPONENT(CardRebuilder)
public:
    // A test sets the request from outside and the next Update carries it out; None leaves Update
    // with nothing to do.
    enum class Next { None, Text, Image } next = Next::None;
    void Update() override {
        GameObject& go = gameObject();
        if (next == Next::Text) {
            // Destruction waits until the end of the frame, so for the rest of this frame the card
            // holds both the old and the new graphic.
            scene().Destroy(go.GetComponent<Image>());
            go.AddComponent<Text>()->text = "Gold";
        } else if (next == Next::Image) {
            scene().Destroy(go.GetComponent<Text>());
            go.AddComponent<Image>()->sprite = "coin";
        }
        // Clears the request so that it is carried out once; otherwise the second frame of Step(2)
        // would swap again.
        next = Next::None;
    }

private:
    Scene& scene() { return gameObject().scene(); }
};

// The swap keeps the number of components: what is drawn afterwards must be the new graphic, never
// the freed one.
TEST_F(UiFixture, GraphicReplacedInOneFrameIsTheOneDrawn) {
    RectTransform* card = Panel("Card", root(), {0, 0}, {200, 50});
    auto* rebuilder = card->gameObject().AddComponent<CardRebuilder>();
    Begin();
    GameObject& go = card->gameObject();
    const size_t componentCount = go.components().size();
    // Goes with the count above: the swap leaves the count equal, so only a changed revision can
    // tell a cache of components that it is out of date.
    const uint64_t revision = go.componentsRevision();

    rebuilder->next = CardRebuilder::Next::Text;
    engine->Step();  // swapped in Update, the Image freed at the end of the frame
    ASSERT_EQ(go.components().size(), componentCount);
    EXPECT_NE(go.componentsRevision(), revision);
    EXPECT_EQ(go.GetComponent<Image>(), nullptr);
    engine->Step();  // a layout pass over the rebuilt card
    auto items = BuildUIDrawList();
    // Exactly one item: the Image must be gone from the list and the Text present once.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, UIDrawItem::Kind::Text);
    ASSERT_EQ(items[0].textRuns.size(), 1u);
    EXPECT_EQ(items[0].textRuns[0].text, "Gold");

    rebuilder->next = CardRebuilder::Next::Image;  // and back
    // The first frame makes the swap in Update, after its layout pass; the second lays out the
    // card with the new Image.
    engine->Step(2);
    items = BuildUIDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, UIDrawItem::Kind::Image);
    EXPECT_EQ(items[0].sprite, "coin");
}

}  // namespace
}  // namespace loam::test
