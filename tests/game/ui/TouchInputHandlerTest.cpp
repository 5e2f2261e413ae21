/*
 * Checks how a touch handler turns pointer events into three static signals: a position at pointer
 * down, a movement for a drag, and a zero vector at pointer up. The fixture puts one handler on a
 * canvas pad and records the signals in three vectors. Tests drive it through Input and Step, or
 * call its pointer methods directly. As the signals belong to the class, subscribers hear handlers
 * created later too, until they unsubscribe or the engine ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "game/ui/TouchInputHandler.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

class TouchInput : public loam::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Transform* root = &CreateCanvas(scene(), "Canvas")->transform();
        RectTransform* pad = CreateUIObject(scene(), "LookPad", root, {0, 0}, {1920, 1080});
        pad->gameObject().AddComponent<Image>()->color = Color::clear();
        handler = pad->gameObject().AddComponent<TouchInputHandler>();
        TouchInputHandler::OnTouchDrag.Subscribe([this](Vector2 d) { drags.push_back(d); });
        TouchInputHandler::OnTouch.Subscribe([this](Vector2 p) { touches.push_back(p); });
        TouchInputHandler::OnTouchEnd.Subscribe([this](Vector2 p) { ends.push_back(p); });
        scene().Begin();
    }
    static PointerEventData At(Vector2 p) {
        PointerEventData e;
        e.position = p;
        return e;
    }
    TouchInputHandler* handler = nullptr;
    std::vector<Vector2> drags, touches, ends;
};

TEST_F(TouchInput, DragWithoutPointerDownRaisesNothing) {
    // There is no earlier position to measure from before a pointer down, so the drag must leave
    // both the signal and the flag alone.
    handler->OnDrag(At({200, 200}));
    EXPECT_TRUE(drags.empty());
    EXPECT_FALSE(handler->isDragging);
}

TEST_F(TouchInput, DragReportsTheMovementSinceTheLastEvent) {
    Input::TouchDown(0, {100, 100});
    Step();
    Input::TouchMove(0, {110, 95});
    Step();
    Input::TouchMove(0, {130, 95});
    Step();
    EXPECT_EQ(touches, (std::vector<Vector2>{{100, 100}}));
    // Movement is counted from the previous event, not from the first touch: 110 - 100 = 10 and 95
    // - 100 = -5, then 130 - 110 = 20 and 95 - 95 = 0.
    EXPECT_EQ(drags, (std::vector<Vector2>{{10, -5}, {20, 0}}));
    EXPECT_TRUE(handler->isDragging);
    EXPECT_EQ(handler->lastTouchPosition, (Vector2{130, 95}));
    Input::TouchUp(0, {130, 95});
    Step();
    // The release happened at {130, 95}, yet the signal carries zero.
    EXPECT_EQ(ends, (std::vector<Vector2>{{0, 0}}));
    EXPECT_FALSE(handler->isDragging);
    handler->OnDrag(At({140, 95}));  // after the release: nothing
    EXPECT_EQ(drags.size(), 2u);
}

TEST_F(TouchInput, PointerUpAlwaysReportsZero) {
    handler->OnPointerDown(At({700, 300}));
    handler->OnDrag(At({900, 500}));
    handler->OnPointerUp(At({900, 500}));
    handler->OnPointerUp(At({5, 5}));  // even without a touch in progress
    EXPECT_EQ(ends, (std::vector<Vector2>{{0, 0}, {0, 0}}));
}

TEST_F(TouchInput, ASubscriberHearsEveryHandler) {
    GameObject* other = scene().CreateObject("OtherPad");
    auto* second = other->AddComponent<TouchInputHandler>();
    handler->OnPointerDown(At({0, 0}));
    second->OnPointerDown(At({50, 50}));
    handler->OnDrag(At({1, 2}));
    second->OnDrag(At({53, 54}));
    // Each handler keeps its own last position: {53, 54} - {50, 50} = {3, 4}. A shared one would
    // give {52, 52} for the second drag.
    EXPECT_EQ(drags, (std::vector<Vector2>{{1, 2}, {3, 4}}));
}

struct Listener {
    int heard = 0;
    void HandleInput(Vector2) { ++heard; }
};

TEST_F(TouchInput, UnsubscribingRemovesTheGivenCallback) {
    Listener a, b;
    TouchInputHandler::OnTouchDrag.Subscribe(&a, &Listener::HandleInput);
    TouchInputHandler::OnTouchDrag.Subscribe(&b, &Listener::HandleInput);
    handler->OnPointerDown(At({0, 0}));
    handler->OnDrag(At({1, 0}));
    TouchInputHandler::OnTouchDrag.Unsubscribe(&a, &Listener::HandleInput);
    handler->OnDrag(At({2, 0}));
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 2);
    // The signal outlives this test body and holds a pointer to a local listener, so b has to
    // leave before it goes out of scope.
    TouchInputHandler::OnTouchDrag.Unsubscribe(&b, &Listener::HandleInput);
}

TEST_F(TouchInput, SubscribersEndWithTheirEngine) {
    int stale = 0;
    TouchInputHandler::OnTouchDrag.Subscribe([&](Vector2) { ++stale; });
    Restart();
    // The restart also drops the fixture's own subscriptions from SetUp. Its handler went with the
    // old scene, hence the new one below.
    EXPECT_TRUE(TouchInputHandler::OnTouchDrag.empty());
    GameObject* go = scene().CreateObject("Pad");
    auto* h = go->AddComponent<TouchInputHandler>();
    h->OnPointerDown(At({0, 0}));
    h->OnDrag(At({1, 1}));  // no subscriber: nothing happens
    EXPECT_EQ(stale, 0);
}

}  // namespace
}  // namespace loam::game
