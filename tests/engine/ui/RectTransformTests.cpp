/*
 * Checks how anchors, pivot, size delta and anchored position become rectangles, on an engine with
 * a 1920 × 1080 canvas. Each test builds elements under the root canvas, calls Begin() to start
 * the scene and run one frame, then compares screenRect() in pixels or rect() in local units with
 * numbers worked out by hand. Later changes are read either at once, to catch stale values, or
 * after another Step(), to see what the layout pass makes of them. Two tests take their data from
 * tables; the others cover nesting, canvas scaling, reparenting and moves through the Transform.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectTransform.h"

namespace loam::test {
namespace {

struct LayoutCase {
    // Also becomes the test's name, so two entries must still differ after everything but letters
    // and digits is replaced.
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels on a 1920 × 1080 canvas
};

// Size is the parent's size times the anchor span, plus sizeDelta. The pivot lies at its own
// fraction between the anchors, plus anchoredPosition, and the lower-left corner is the pivot less
// pivot × size. For "stretch width": the width is 1920 - 100 = 1820, the pivot is at (960, 540 +
// 10), and so x is 960 - 910 = 50 and y is 550.
const LayoutCase kCases[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
    {"centre offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {100, 50}, {940, 475, 100, 50}},
    {"lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"upper right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1810, 1010, 100, 50}},
    {"upper left, pivot top left", {0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, {30, 940, 200, 100}},
    {"pivot not at the anchor", {0, 0}, {0, 0}, {1, 1}, {100, 100}, {100, 50}, {0, 50, 100, 50}},
    {"stretch both", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1900, 1040}},
    {"stretch width", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-100, 80}, {50, 550, 1820, 80}},
    {"stretch height, pivot right", {1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {60, 0}, {1855, 0, 60, 1080}},
    {"half the parent", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 960, 1080}},
};

class LayoutTable : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, ScreenRectFollowsAnchorsAndPivot) {
    const LayoutCase& c = GetParam();
    RectTransform* rt = CreateUIObject(scene(), "E", root());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    // The element is fully placed before the first frame, so this table covers the first layout
    // and not later changes.
    Begin();
    ExpectRect(rt->screenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    // The pivot is the Transform's world position.
    Vector3 p = rt->transform().position();
    EXPECT_NEAR(p.x, c.expected.x + c.pivot.x * c.expected.width, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y + c.pivot.y * c.expected.height, 1e-3f);
    // Compared exactly, unlike the pixels above: layout may derive a position from this value but
    // must not write a rounded one back.
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
}

INSTANTIATE_TEST_SUITE_P(Anchors, LayoutTable, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    // Test names may hold only letters, digits and underscores, so "upper left, pivot top left"
    // becomes "upper_left__pivot_top_left". The cast is needed because isalnum is undefined for
    // negative char values.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(UiFixture, NestedElementsCompose) {
    RectTransform* panel = CreateUIObject(scene(), "Panel", root(), {100, 0}, {400, 200});
    RectTransform* child = CreateUIObject(scene(), "Child", &panel->transform());
    // The anchors span the width only, so the two parts of sizeDelta mean different things: x is
    // added to the parent's width (400 - 20 = 380), while y is the height itself (30).
    child->SetAnchors({0, 0}, {1, 0});
    child->SetPivot({0.5f, 0});
    child->SetSizeDelta({-20, 30});
    child->SetAnchoredPosition({0, 5});
    Begin();
    // Panel: (860, 440, 400, 200); child: 10 in from each side, 5 up from its bottom.
    ExpectRect(panel->screenRect(), 860, 440, 400, 200);
    ExpectRect(child->screenRect(), 870, 445, 380, 30);
}

TEST_F(UiFixture, ParentResizeMovesStretchedChildren) {
    RectTransform* panel = CreateUIObject(scene(), "Panel", root(), {0, 0}, {400, 200});
    RectTransform* child = CreateUIObject(scene(), "Child", &panel->transform());
    // Pins the child's pivot to the panel's upper-right corner, at (1160, 640). The expected 1150
    // and 630 rely on the default pivot being the centre of the 20 × 20 child.
    child->SetAnchors({1, 1}, {1, 1});
    child->SetSizeDelta({20, 20});
    Begin();
    ExpectRect(child->screenRect(), 1150, 630, 20, 20);
    // The panel grows by 100 on either side of its centre, so its right edge goes from 1160 to
    // 1260 and takes the child along. The height stays, and with it the child's y.
    panel->SetSizeDelta({600, 200});
    engine->Step();
    ExpectRect(child->screenRect(), 1250, 630, 20, 20);
}

// rect() is cached between changes: every change it depends on, read at once without a layout pass,
// gives the new rectangle of a stretched grandchild (the chain: canvas > outer > inner > leaf).
struct RectChangeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything: a change
    // reaches other objects only through these three elements.
    void (*change)(RectTransform& outer, RectTransform& inner, RectTransform& elsewhere);
    float width, height;  // of the leaf afterwards
};
class RectCache : public UiFixture, public ::testing::WithParamInterface<RectChangeCase> {};

TEST_P(RectCache, ReadsTheNewRectangleAfterEveryChangeItDependsOn) {
    RectTransform* outer = Panel("Outer", root(), {0, 0}, {400, 300});
    RectTransform* inner = Panel("Inner", &outer->transform(), {0, 0}, {0, 0});
    inner->SetAnchors({0, 0}, {1, 1});  // as large as Outer
    RectTransform* leaf = Panel("Leaf", &inner->transform(), {0, 0}, {-20, -10});
    leaf->SetAnchors({0, 0}, {1, 1});  // Inner less 20 × 10
    RectTransform* elsewhere = Panel("Elsewhere", root(), {500, 0}, {100, 60});
    Begin();
    // This read matters beyond its values: it fills the cache, without which the reads after the
    // change could not show a stale result. The rectangle is relative to the pivot, so a centred
    // 380 × 290 starts at (-190, -145).
    ExpectRect(leaf->rect(), -190, -145, 380, 290);
    GetParam().change(*outer, *inner, *elsewhere);
    // No Step() may come between the change and these reads, or the layout pass could hide a cache
    // that was not invalidated.
    EXPECT_NEAR(leaf->rect().width, GetParam().width, 1e-3f);
    EXPECT_NEAR(leaf->rect().height, GetParam().height, 1e-3f);
    engine->Step();  // and after the layout pass
    EXPECT_NEAR(leaf->rect().width, GetParam().width, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(
    Changes, RectCache,
    ::testing::Values(RectChangeCase{"GrandparentResized",
                                     [](RectTransform& o, RectTransform&, RectTransform&) {
                                         // Two levels up from the leaf: Inner follows to 600 ×
                                         // 100, and the leaf is 20 × 10 less.
                                         o.SetSizeDelta({600, 100});
                                     },
                                     580, 90},
                      RectChangeCase{"ParentAnchorsChanged",
                                     [](RectTransform&, RectTransform& i, RectTransform&) {
                                         // Inner now spans half of Outer's width, 200 × 300, which
                                         // leaves 180 × 290 for the leaf.
                                         i.SetAnchors({0, 0}, {0.5f, 1});
                                     },
                                     180, 290},
                      RectChangeCase{"ParentMovedUnderAnotherElement",
                                     [](RectTransform&, RectTransform& i, RectTransform& e) {
                                         // Inner keeps its stretched anchors and zero size delta,
                                         // so it takes on the 100 × 60 of its new parent and the
                                         // leaf measures 80 × 50.
                                         i.transform().SetParent(&e.transform());
                                     },
                                     80, 50},
                      RectChangeCase{"GrandparentMovedUnderAnotherElement",
                                     [](RectTransform& o, RectTransform&, RectTransform& e) {
                                         o.transform().SetParent(&e.transform());
                                         // Outer has a size of its own, so the new parent alone
                                         // would leave the leaf at 380 × 290. Stretching Outer
                                         // with a zero size delta makes the chain depend on
                                         // Elsewhere.
                                         o.SetAnchors({0, 0}, {1, 1});
                                         o.SetSizeDelta({0, 0});
                                     },
                                     80, 50},
                      RectChangeCase{"ParentLosesItsRectangle",
                                     [](RectTransform&, RectTransform& i, RectTransform&) {
                                         // Under a plain object the parent's rectangle is empty: Inner
                                         // measures 0 × 0.
                                         GameObject* plain = i.gameObject().scene().CreateObject("Plain");
                                         // The leaf's size is then just its size delta, -20 × -10:
                                         // negative sizes are kept, not clamped to zero.
                                         i.transform().SetParent(&plain->transform());
                                     },
                                     -20, -10},
                      RectChangeCase{"SomethingElseMoved",
                                     [](RectTransform&, RectTransform&, RectTransform& e) {
                                         // The counter-check: Elsewhere is outside the leaf's
                                         // chain, so moving it must leave the size as it was.
                                         e.SetAnchoredPosition({1, 2});
                                     },
                                     380, 290}),
    [](const auto& info) { return std::string(info.param.name); });

// A move through the Transform is read back at once from a const getter, and survives a parent
// resize afterwards as the anchored position it was.
TEST_F(UiFixture, AMoveThroughTheTransformIsTheAnchoredPositionFromThen) {
    RectTransform* parent = Panel("Parent", root(), {0, 0}, {400, 300});
    RectTransform* child = Panel("Child", &parent->transform(), {0, 0}, {50, 50});
    child->SetAnchors({1, 1}, {1, 1});  // pinned to the parent's upper-right corner
    child->SetAnchoredPosition({-30, -30});
    Begin();
    // The parent's corner is at (200, 150) from its centre, so this local position is (-50, -50)
    // from the anchor and replaces the (-30, -30) set before.
    child->transform().SetLocalPosition({150, 100, 0});
    const RectTransform& view = *child;
    EXPECT_EQ(view.anchoredPosition(), (Vector2{-50, -50}));
    parent->SetSizeDelta({600, 500});  // the corner moves; the child keeps its offset from it
    // Read before the layout pass, while the move is the latest thing written to the Transform.
    // Measuring the old local position (150, 100) against the new corner (300, 250) would wrongly
    // give (-150, -150).
    EXPECT_EQ(child->anchoredPosition(), (Vector2{-50, -50}));
    engine->Step();
    EXPECT_EQ(child->anchoredPosition(), (Vector2{-50, -50}));
    // The layout pass moves the child instead: corner (300, 250) plus the kept offset (-50, -50).
    EXPECT_EQ(child->transform().localPosition(), (Vector3{250, 200, 0}));
}

TEST_F(UiFixture, CanvasScalesFromTheReferenceResolution) {
    // Replaces the engine and canvas that SetUp made, so it has to come before any element is
    // created; root() then refers to the new canvas.
    Start(960, 540);
    RectTransform* rt = CreateUIObject(scene(), "E", root(), {100, 0}, {100, 50});
    Begin();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // Everything is halved: the centre is at (480 + 50, 270) and the size is 50 × 25, so the
    // corner is at (505, 257.5).
    ExpectRect(rt->screenRect(), 505, 257.5f, 50, 25);
}

TEST_F(UiFixture, WideScreenMatchingHeightKeepsTheReferenceHeight) {
    Start(2400, 1080);
    RectTransform* full = CreateUIObject(scene(), "Full", root());
    full->SetAnchors({0, 0}, {1, 1});
    full->SetSizeDelta({0, 0});
    Begin();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    ExpectRect(full->screenRect(), 0, 0, 2400, 1080);
    // From matching the height (1080 / 1080 = 1) to matching the width (2400 / 1920 = 1.25). The
    // canvas is then 1080 / 1.25 = 864 units high, though the screen is unchanged.
    canvas->matchWidthOrHeight = 0;
    engine->Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
    EXPECT_NEAR(full->rect().height, 864, 1e-3f);
}

TEST_F(UiFixture, ReparentingKeepsTheScreenPosition) {
    RectTransform* a = CreateUIObject(scene(), "A", root(), {-500, 0}, {300, 300});
    RectTransform* b = CreateUIObject(scene(), "B", root(), {400, 200}, {200, 200});
    RectTransform* card = CreateUIObject(scene(), "Card", &a->transform(), {20, 10}, {80, 40});
    Begin();
    Rect before = card->screenRect();
    // The second argument asks for the world position to be kept, so the anchored position has to
    // be rewritten against the new parent.
    card->transform().SetParent(&b->transform(), true);
    ExpectRect(card->screenRect(), before.x, before.y, before.width, before.height);
    // The position is now expressed against B: B's centre is at (1360, 740), the card's at (480, 550).
    EXPECT_NEAR(card->anchoredPosition().x, 480 - 1360, 1e-3f);
    EXPECT_NEAR(card->anchoredPosition().y, 550 - 740, 1e-3f);
    // A layout pass places the card from its anchored position again; had that not been converted,
    // the card would jump here.
    engine->Step();
    ExpectRect(card->screenRect(), before.x, before.y, before.width, before.height);
}

TEST_F(UiFixture, SettingTheWorldPositionMovesThePivotThere) {
    RectTransform* rt = CreateUIObject(scene(), "E", root(), {0, 0}, {100, 100});
    // With the anchor in the canvas's lower-left corner and a scale of 1, anchored positions equal
    // screen pixels, so the (300, 200) below can be compared directly.
    rt->SetAnchors({0, 0}, {0, 0});
    Begin();
    rt->transform().SetPosition({300, 200, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{300, 200}));
    engine->Step();
    ExpectRect(rt->screenRect(), 250, 150, 100, 100);
}

TEST_F(UiFixture, ScaleAndRotationApplyAroundThePivot) {
    RectTransform* rt = CreateUIObject(scene(), "E", root(), {0, 0}, {100, 50});
    rt->transform().SetLocalScale({2, 2, 1});
    Begin();
    ExpectRect(rt->screenRect(), 860, 490, 200, 100);
    // A quarter turn swaps the sides of the scaled 200 × 100 rectangle around the same centre
    // (960, 540), giving 100 × 200 from (910, 440).
    rt->transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(rt->screenRect(), 910, 440, 100, 200);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(UiFixture, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* rt = CreateUIObject(scene(), "E", root());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({10, 20});
    // The offsets run from the anchors to the matching corners: (10, 20) and (1920 - 30, 1080 -
    // 40), so the size is 1880 × 1020.
    rt->SetOffsetMax({-30, -40});
    Begin();
    ExpectRect(rt->screenRect(), 10, 20, 1880, 1020);
    // Asks for a final width, not a size delta: between anchors 1920 apart, 100 wide means a delta
    // of -1820.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100, 1e-3f);
}

TEST_F(UiFixture, SpawnLocalKeepsTheTemplatesPlacement) {
    Begin();
    // Spawned into a running scene. The placement set in the callback counts relative to the
    // parent passed after it, so (10, 10) from the canvas's lower-left corner is also pixel (10,
    // 10).
    GameObject* go = scene().SpawnLocal(
        [](GameObject& g) {
            auto* rt = g.AddComponent<RectTransform>();
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetPivot({0, 0});
            rt->SetSizeDelta({50, 50});
            rt->SetAnchoredPosition({10, 10});
        },
        root());
    engine->Step();
    ExpectRect(RectTransform::Of(*go)->screenRect(), 10, 10, 50, 50);
}

}  // namespace
}  // namespace loam::test
