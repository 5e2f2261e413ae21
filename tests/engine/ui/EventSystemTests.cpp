/*
 * Sends touches and mouse events through the input queue and checks which object gets which UI
 * event, and in what order. The handlers defined here append to one shared log, so the order
 * across objects can be compared as a single list. A test builds its panels, calls Begin() and
 * then taps or drags; the topmost target under the pointer is found and the event goes up its
 * parents to the nearest handler. The screen's centre is (960, 540), and a panel's offset is
 * counted from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"

namespace loam::test {
namespace {

// Global, so it outlives a single test: without the clear in EventTest::SetUp one test's events
// would appear in the next.
std::vector<std::string> gLog;

// Records every pointer event it receives as "<object>:<event>".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
    LOAM_COMPONENT(Recorder)
public:
    std::vector<Vector2> dragDeltas;
    void OnPointerDown(const PointerEventData&) override { gLog.push_back(name() + ":down"); }
    void OnPointerUp(const PointerEventData&) override { gLog.push_back(name() + ":up"); }
    void OnPointerClick(const PointerEventData&) override { gLog.push_back(name() + ":click"); }
    void OnBeginDrag(const PointerEventData&) override { gLog.push_back(name() + ":begindrag"); }
    void OnDrag(const PointerEventData& e) override {
        gLog.push_back(name() + ":drag");
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(const PointerEventData&) override { gLog.push_back(name() + ":enddrag"); }
};

class Slot : public Component, public DropHandler {
    LOAM_COMPONENT(Slot)
public:
    std::string dropped;
    void OnDrop(const PointerEventData& e) override {
        gLog.push_back(name() + ":drop");
        dropped = e.pointerDrag ? e.pointerDrag->name : "";
    }
};

// A card as the inventory drags it: to the canvas root while dragged, not a target meanwhile.
class Card : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
    LOAM_COMPONENT(Card)
public:
    Transform* home = nullptr;
    void OnBeginDrag(const PointerEventData&) override {
        gLog.push_back("card:begindrag");
        // Read before the card is moved; afterwards the parent would be the root and the way back
        // lost.
        home = transform().parent();
        transform().SetParent(transform().root(), true);
        transform().SetAsLastSibling();
        // With the hit area on, the card itself would be found under the pointer and the slot
        // below it would never see the drop. OnEndDrag turns it on again so the card can be picked
        // up once more.
        GetComponent<Image>()->raycastTarget = false;
    }
    void OnDrag(const PointerEventData& e) override {
        transform().SetPosition({e.position.x, e.position.y, 0});
    }
    void OnEndDrag(const PointerEventData&) override {
        gLog.push_back("card:enddrag");
        GetComponent<Image>()->raycastTarget = true;
        // Runs after a drop as well, so it returns the card to its old parent whichever way the
        // drag ended.
        transform().SetParent(home, true);
    }
};

// A card that keeps its hit area while dragged.
class StubbornCard : public Component, public DragHandler {
    LOAM_COMPONENT(StubbornCard)
public:
    void OnDrag(const PointerEventData& e) override {
        transform().SetPosition({e.position.x, e.position.y, 0});
    }
};

// An overlay drawn only outside the mask it sits in.
class CutOut : public Image {
    LOAM_COMPONENT(CutOut)
public:
    // Turns the mask's test round: the image passes where the mask has not marked the screen. Hit
    // tests go by the same rule, as the hole test below checks.
    StencilCompare stencilCompare() const override { return StencilCompare::NotEqual; }
};

class EventTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        gLog.clear();
    }
};

TEST_F(EventTest, TopmostTargetGetsTheClick) {
    RectTransform* below = Panel("Below", root(), {0, 0}, {200, 200});
    RectTransform* above = Panel("Above", root(), {50, 0}, {200, 200});
    below->gameObject().AddComponent<Recorder>();
    above->gameObject().AddComponent<Recorder>();
    Begin();
    // Below covers x 860 to 1060 and Above 910 to 1110, so 1000 lies in both and 870 only in
    // Below. Above wins as the later sibling.
    Tap({1000, 540});  // inside both
    EXPECT_EQ(gLog, (std::vector<std::string>{"Above:down", "Above:up", "Above:click"}));
    gLog.clear();
    Tap({870, 540});  // only the lower one
    EXPECT_EQ(gLog, (std::vector<std::string>{"Below:down", "Below:up", "Below:click"}));
    gLog.clear();
    Tap({10, 10});  // nothing
    EXPECT_TRUE(gLog.empty());
}

TEST_F(EventTest, EventsGoUpToTheNearestHandler) {
    RectTransform* button = Panel("Button", root(), {0, 0}, {200, 100});
    button->gameObject().AddComponent<Recorder>();
    RectTransform* icon = Panel("Icon", &button->transform(), {0, 0}, {50, 50});
    Begin();
    Tap(icon->screenRect().center());
    EXPECT_EQ(gLog, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(EventTest, NonTargetsAndHiddenObjectsAreSkipped) {
    RectTransform* below = Panel("Below", root(), {0, 0}, {200, 200});
    below->gameObject().AddComponent<Recorder>();
    // Cover and Hidden each have a recorder and the same rectangle as Below, so a wrongly accepted
    // hit would show its name in the log.
    RectTransform* cover = Panel("Cover", root(), {0, 0}, {200, 200});
    cover->gameObject().AddComponent<Recorder>();
    cover->gameObject().GetComponent<Image>()->raycastTarget = false;
    RectTransform* hidden = Panel("Hidden", root(), {0, 0}, {200, 200});
    hidden->gameObject().AddComponent<Recorder>();
    hidden->gameObject().SetActive(false);
    Begin();
    Tap({960, 540});
    EXPECT_EQ(gLog, (std::vector<std::string>{"Below:down", "Below:up", "Below:click"}));
}

TEST_F(EventTest, ReleaseElsewhereGivesUpButNoClick) {
    RectTransform* a = Panel("A", root(), {-300, 0}, {200, 200});
    a->gameObject().AddComponent<Recorder>();
    Begin();
    Input::TouchDown(0, {660, 540});
    engine->Step();
    Input::TouchUp(0, {1500, 540});  // far away, as one step: a drag would need a drag handler... A has one
    engine->Step();
    // The release carries the only movement, so drag start, drag and release come from one step.
    // Up precedes the end of the drag, and a started drag rules out the click.
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:down", "A:begindrag", "A:drag", "A:up", "A:enddrag"}));
}

TEST_F(EventTest, DragDeltasFollowThePointer) {
    RectTransform* pad = Panel("Pad", root(), {0, 0}, {800, 800});
    auto* rec = pad->gameObject().AddComponent<Recorder>();
    Begin();
    // The first point is the press, so three points give two deltas, each taken from the point
    // before: 910 - 900 and 495 - 500 make (10, -5). That first move is 11.2 pixels long and
    // already starts the drag.
    Drag({{900, 500}, {910, 495}, {930, 495}});
    ASSERT_EQ(rec->dragDeltas.size(), 2u);
    EXPECT_EQ(rec->dragDeltas[0], (Vector2{10, -5}));
    EXPECT_EQ(rec->dragDeltas[1], (Vector2{20, 0}));
    EXPECT_EQ(gLog, (std::vector<std::string>{"Pad:down", "Pad:begindrag", "Pad:drag", "Pad:drag", "Pad:up",
                                              "Pad:enddrag"}));
}

TEST_F(EventTest, SmallMovesStayAClick) {
    RectTransform* pad = Panel("Pad", root(), {0, 0}, {800, 800});
    pad->gameObject().AddComponent<Recorder>();
    Begin();
    // 5 across and 3 up is 5.8 pixels, below the distance that starts a drag.
    Drag({{900, 500}, {905, 503}});
    EXPECT_EQ(gLog, (std::vector<std::string>{"Pad:down", "Pad:up", "Pad:click"}));
}

class DropTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        s1 = Panel("Slot1", root(), {-200, 0}, {120, 120});
        s2 = Panel("Slot2", root(), {200, 0}, {120, 120});
        slot1 = s1->gameObject().AddComponent<Slot>();
        slot2 = s2->gameObject().AddComponent<Slot>();
        card = Panel("Card", &s1->transform(), {0, 0}, {100, 100});
        card->gameObject().AddComponent<Card>();
        Begin();
    }
    RectTransform *s1, *s2, *card;
    Slot *slot1, *slot2;
};

TEST_F(DropTest, DropReachesTheSlotUnderThePointer) {
    // The middle point lies between the slots, over neither. At the drop the card is still under
    // the root with its hit area off; if the drag ended first, the card would be home before the
    // slot heard of it.
    Drag({s1->screenRect().center(), {960, 600}, s2->screenRect().center()});
    EXPECT_EQ(slot2->dropped, "Card");
    EXPECT_TRUE(slot1->dropped.empty());
    // The drop comes before the end of the drag.
    EXPECT_EQ(gLog, (std::vector<std::string>{"card:begindrag", "Slot2:drop", "card:enddrag"}));
}

TEST_F(DropTest, ReleaseOutsideEverySlotDeliversNoDrop) {
    Drag({s1->screenRect().center(), {960, 900}});
    EXPECT_EQ(gLog, (std::vector<std::string>{"card:begindrag", "card:enddrag"}));
    // The card went back to its slot.
    EXPECT_EQ(card->transform().parent(), &s1->transform());
}

TEST_F(DropTest, ACardThatStaysATargetHidesTheSlot) {
    // Without turning its hit area off, the dragged card itself is what lies under the pointer.
    RectTransform* other = Panel("Other", root(), {-200, -300}, {100, 100});
    other->gameObject().AddComponent<StubbornCard>();
    // Other was made after Begin(), so it gets a frame before its screen rectangle is read.
    engine->Step();
    // Other is a later sibling than Slot2 and follows the pointer, so it covers the slot's centre
    // at release.
    Drag({other->screenRect().center(), {900, 300}, s2->screenRect().center()});
    EXPECT_TRUE(slot2->dropped.empty());
}

TEST_F(EventTest, OnePointerPerFinger) {
    RectTransform* a = Panel("A", root(), {-400, 0}, {200, 200});
    RectTransform* b = Panel("B", root(), {400, 0}, {200, 200});
    a->gameObject().AddComponent<Recorder>();
    b->gameObject().AddComponent<Recorder>();
    Begin();
    // Both fingers go down in one frame and lift in the opposite order. Each release must end only
    // its own pointer's press, so B clicks while A stays down.
    Input::TouchDown(0, a->screenRect().center());
    Input::TouchDown(1, b->screenRect().center());
    engine->Step();
    Input::TouchUp(1, b->screenRect().center());
    engine->Step();
    Input::TouchUp(0, a->screenRect().center());
    engine->Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:down", "B:down", "B:up", "B:click", "A:up", "A:click"}));
}

TEST_F(EventTest, TheMouseIsOnePointer) {
    RectTransform* a = Panel("A", root(), {0, 0}, {200, 200});
    a->gameObject().AddComponent<Recorder>();
    Begin();
    // Press and release reach the queue before a single step. Both have to be handled, in order;
    // looking only at the button's state once a frame would miss the click.
    Input::MouseButton(0, true, {960, 540});
    Input::MouseButton(0, false, {960, 540});
    engine->Step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
}

TEST_F(EventTest, HigherSortingOrderIsOnTop) {
    GameObject* top = scene().CreateObject("TopCanvas");
    top->AddComponent<RectTransform>();
    // Order 5 against 0 decides before creation order does: Later would win if both panels were on
    // one canvas.
    top->AddComponent<Canvas>()->sortingOrder = 5;
    RectTransform* onTop = Panel("OnTop", &top->transform(), {0, 0}, {200, 200});
    onTop->gameObject().AddComponent<Recorder>();
    // Made later but on the canvas of sorting order 0.
    RectTransform* later = Panel("Later", root(), {0, 0}, {200, 200});
    later->gameObject().AddComponent<Recorder>();
    Begin();
    Tap({960, 540});
    EXPECT_EQ(gLog, (std::vector<std::string>{"OnTop:down", "OnTop:up", "OnTop:click"}));
    EXPECT_EQ(UISystem::Get().RaycastAll({960, 540}).size(), 2u);
}

TEST_F(EventTest, MasksClipHitTests) {
    RectTransform* viewport = Panel("Viewport", root(), {0, 0}, {200, 200});
    viewport->gameObject().AddComponent<Mask>();
    // The item spans y 590 to 690 and the viewport ends at 640, so 620 is in both and 670 only in
    // the item.
    RectTransform* item = Panel("Item", &viewport->transform(), {0, 100}, {100, 100});
    item->gameObject().AddComponent<Recorder>();
    Begin();
    Tap({960, 620});  // inside the item and the viewport
    EXPECT_EQ(gLog.size(), 3u);
    gLog.clear();
    Tap({960, 670});  // inside the item, outside the viewport
    EXPECT_TRUE(gLog.empty());
}

TEST_F(EventTest, CutOutOverlayIsHitOnlyOutsideTheMask) {
    RectTransform* hole = CreateUIObject(scene(), "Hole", root(), {0, 0}, {200, 200});
    hole->gameObject().AddComponent<Image>();
    hole->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    RectTransform* overlay = CreateUIObject(scene(), "Overlay", &hole->transform());
    overlay->SetAnchors({0, 0}, {0, 0});
    overlay->SetSizeDelta({1920, 1080});
    overlay->gameObject().AddComponent<CutOut>();
    overlay->gameObject().AddComponent<Recorder>();
    Begin();
    // Puts the overlay in the middle of the screen, so its 1920 × 1080 cover all of it although
    // the parent is the small hole. The step lets the move take effect before the tap.
    overlay->transform().SetPosition({960, 540, 0});
    engine->Step();
    Tap({960, 540});  // in the hole
    EXPECT_TRUE(gLog.empty());
    Tap({100, 100});
    EXPECT_EQ(gLog.size(), 3u);
}

TEST_F(EventTest, ButtonListenersInOrderAndInteractable) {
    RectTransform* rt = Panel("BuyButton", root(), {0, 0}, {200, 100});
    auto* button = rt->gameObject().AddComponent<Button>();
    std::vector<int> calls;
    button->onClick.Subscribe([&] { calls.push_back(1); });
    button->onClick.Subscribe([&] { calls.push_back(2); });
    Begin();
    Tap({960, 540});
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    button->interactable = false;
    Tap({960, 540});
    EXPECT_EQ(calls.size(), 2u);
    // Switched back on first, so the last tap tests the disabled component alone.
    button->interactable = true;
    button->SetEnabled(false);
    Tap({960, 540});
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EventTest, ButtonUnderADraggedScrollAreaDoesNotClick) {
    RectTransform* area = Panel("Area", root(), {0, 0}, {600, 600});
    area->gameObject().AddComponent<Recorder>();  // drag handler of the area
    RectTransform* rt = Panel("Item", &area->transform(), {0, 0}, {200, 100});
    int clicks = 0;
    rt->gameObject().AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    Begin();
    // The drag goes to the area's handler, found above the button, and the first move of 60 pixels
    // starts it. The pointer comes back to y 560, inside the button (490 to 590), and still there
    // is no click.
    Drag({{960, 540}, {960, 600}, {960, 560}});
    EXPECT_EQ(clicks, 0);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, WidgetNamesAreFoundAndDuplicatesReported) {
    Panel("Play", root(), {0, 0}, {100, 100})->gameObject().AddComponent<Button>();
    Panel("Shop", root(), {200, 0}, {100, 100})->gameObject().AddComponent<Button>();
    Panel("Shop", root(), {400, 0}, {100, 100})->gameObject().AddComponent<Button>();
    Panel("Decor", root(), {-200, 0}, {100, 100});  // not interactive
    Begin();
    EXPECT_EQ(UISystem::Get().DuplicateWidgetNames(), (std::vector<std::string>{"Shop"}));
    ASSERT_TRUE(UISystem::Get().WidgetScreenCenter("Play").has_value());
    EXPECT_EQ(*UISystem::Get().WidgetScreenCenter("Play"), (Vector2{960, 540}));
    EXPECT_EQ(UISystem::Get().FindWidget("Decor"), nullptr);
}

}  // namespace
}  // namespace loam::test

namespace loam::test {
namespace {

// A subsystem made on first use from inside another subsystem's phase (here: a click handler run by
// the UI in phase 1) joins the frame from the next phase on.
class LateSubsystem : public Subsystem {
public:
    int afterUpdates = 0;
    void AfterUpdate() override { ++afterUpdates; }
};

TEST_F(EventTest, ASubsystemAddedDuringAFramePhaseJoinsSafely) {
    RectTransform* rt = Panel("Spawner", root(), {0, 0}, {200, 200});
    LateSubsystem* late = nullptr;
    rt->gameObject().AddComponent<Button>()->onClick.Subscribe([&] {
        // The handler runs while the engine goes through its subsystems. If the list moves its
        // storage then, pointers and iterators into the old storage go stale, which is the case
        // this loop provokes.
        for (int i = 0; i < 8; ++i)  // enough to make the subsystem list grow its storage
            late = &engine->AddSubsystem<LateSubsystem>();
    });
    Begin();
    Tap({960, 540});
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->afterUpdates, 1);  // phase 4 of the frame in which it was added
}

}  // namespace
}  // namespace loam::test
