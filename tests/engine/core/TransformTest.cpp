/*
 * Checks transforms, events and random numbers through the results their public calls give. The
 * transform tests build small hierarchies in the fixture's scene, then compare world and local
 * poses and child order after each change. The event and random tests run without the engine
 * fixture: the first two record which subscribers an Invoke reaches, the last reseeds the
 * generator and replays its draws.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

using TransformTest = test::EngineTest;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    GameObject* p = scene().CreateObject("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = scene().CreateObject("c", &p->transform());
    // The parent's scale applies first, then its rotation, then its position: (0, 0, 1) doubles to
    // (0, 0, 2), the 90° turn about Y makes it (2, 0, 0), and adding (10, 0, 0) gives (12, 0, 0).
    c->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(c->transform().position(), {12, 0, 0});
    ExpectNear(c->transform().forward(), {1, 0, 0});
    ExpectNear(c->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
    ExpectNear(p->transform().InverseTransformPoint(c->transform().position()), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseUnlessAskedNotTo) {
    GameObject* p = scene().CreateObject("p");
    p->transform().SetPosition({5, 5, 5});
    p->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    GameObject* c = scene().CreateObject("c");
    c->transform().SetPosition({1, 2, 3});
    c->transform().SetParent(&p->transform());
    ExpectNear(c->transform().position(), {1, 2, 3});
    EXPECT_NEAR(c->transform().eulerAngles().y, 0.0f, 1e-3f);
    GameObject* d = scene().CreateObject("d");
    d->transform().SetPosition({1, 0, 0});
    // With false the local pose is kept instead, so (1, 0, 0) is now read relative to p and the
    // world position changes.
    d->transform().SetParent(&p->transform(), false);
    ExpectNear(d->transform().localPosition(), {1, 0, 0});
}

TEST_F(TransformTest, SiblingOrderAndRefusedCycles) {
    GameObject* p = scene().CreateObject("p");
    GameObject* a = scene().CreateObject("a", &p->transform());
    GameObject* b = scene().CreateObject("b", &p->transform());
    GameObject* c = scene().CreateObject("c", &p->transform());
    // The children go from a, b, c to c, a, b here, and to b, c, a after b is moved to index 0.
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0), &c->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0), &b->transform());
    EXPECT_EQ(p->transform().Find("a"), &a->transform());
    // a is a child of p, so this would close a loop; the call must leave p at the root and log an
    // error.
    p->transform().SetParent(&a->transform());
    EXPECT_EQ(p->transform().parent(), nullptr);
    EXPECT_TRUE(Log::Contains("Cannot parent p under its own child a", LogLevel::Error));
}

TEST(EventTest, SubscribersRunInOrderAndCanUnsubscribeDuringInvoke) {
    Event<int> e;
    std::vector<int> got;
    // Captured by reference because the first handler is subscribed before the second one's id
    // exists.
    SubscriptionId second = 0;
    e.Subscribe([&](int v) {
        got.push_back(v);
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&](int v) { got.push_back(v * 10); });
    e.Invoke(1);  // snapshot: the second still runs this time
    // The first handler unsubscribes an id that is already gone here, which must do no harm.
    e.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
    Event<> empty;
    empty.Invoke();  // nothing happens, nothing breaks
    EXPECT_TRUE(empty.empty());
}

TEST(EventTest, MemberSubscriptionUnsubscribesByObjectAndMethod) {
    struct Counter {
        int n = 0;
        void Add(int v) { n += v; }
    } c;
    Event<int> e;
    e.Subscribe(&c, &Counter::Add);
    e.Subscribe(&c, &Counter::Add);
    e.Invoke(1);
    // One call removes just one of the two equal subscriptions: n is 2 after the first Invoke and
    // 3 after the second.
    EXPECT_TRUE(e.Unsubscribe(&c, &Counter::Add));
    e.Invoke(1);
    EXPECT_EQ(c.n, 3);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i)
        a.push_back(Random::Range(0, 5));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random::Range(0, 5), a[i]);
    for (int v : a) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 5);
    }
    // An empty integer range returns its lower bound, although the upper bound is otherwise
    // excluded.
    EXPECT_EQ(Random::Range(3, 3), 3);
    for (int i = 0; i < 100; ++i) {
        float f = Random::Range(-2.f, 2.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 2.f);
    }
    std::string g = Random::NewGuid();
    // An assertion that stops the test, since the checks below index into the string.
    ASSERT_EQ(g.size(), 36u);
    EXPECT_EQ(g[14], '4');
    EXPECT_TRUE(g[19] == '8' || g[19] == '9' || g[19] == 'a' || g[19] == 'b');
    EXPECT_EQ(g[8], '-');
}

}  // namespace
}  // namespace loam
