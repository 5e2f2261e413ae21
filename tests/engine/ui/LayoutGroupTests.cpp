/*
 * Builds small trees of UI objects, lets the layout place them and compares the resulting
 * rectangles with sums done by hand. The box sits with its lower-left corner at the screen's
 * origin, so numbers inside it are screen numbers; y grows upwards, and rows are counted down from
 * 300. A test sets up groups and children before Begin(), and after a later change it steps the
 * engine once so the layout is done again.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace loam::test {
namespace {

class LayoutGroupTest : public UiFixture {
protected:
    // A 400 × 300 box whose lower-left corner is at (0, 0) of the screen.
    RectTransform* Box() {
        RectTransform* box = CreateUIObject(scene(), "Box", root());
        box->SetAnchors({0, 0}, {0, 0});
        box->SetPivot({0, 0});
        box->SetSizeDelta({400, 300});
        return box;
    }
    RectTransform* Child(RectTransform* parent, Vector2 size, const std::string& n = "Child") {
        return CreateUIObject(scene(), n, &parent->transform(), {0, 0}, size);
    }
};

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopInSiblingOrder) {
    RectTransform* box = Box();
    auto* g = box->gameObject().AddComponent<VerticalLayoutGroup>();
    g->spacing = 10;
    g->padding = {5, 5, 20, 0};
    RectTransform* a = Child(box, {100, 50});
    RectTransform* b = Child(box, {80, 30});
    RectTransform* hidden = Child(box, {80, 30});
    hidden->gameObject().SetActive(false);
    RectTransform* c = Child(box, {60, 40});
    Begin();
    // 300 - 20 - 50 = 230 for the first, then 230 - 10 - 30 = 190 for the second. The hidden child
    // takes neither room nor spacing: 190 - 10 - 40 = 140.
    ExpectRect(a->screenRect(), 5, 230, 100, 50);
    ExpectRect(b->screenRect(), 5, 190, 80, 30);
    ExpectRect(c->screenRect(), 5, 140, 60, 40);
    // Reordering siblings reorders the column.
    c->transform().SetAsFirstSibling();
    engine->Step();
    ExpectRect(c->screenRect(), 5, 240, 60, 40);
}

TEST_F(LayoutGroupTest, HorizontalCentredWithControlledAndExpandedSizes) {
    RectTransform* box = Box();
    auto* g = box->gameObject().AddComponent<HorizontalLayoutGroup>();
    g->spacing = 10;
    g->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = Child(box, {100, 50});
    RectTransform* b = Child(box, {80, 30});
    Begin();
    // Block 190 wide, centred: starts at 105.
    ExpectRect(a->screenRect(), 105, 125, 100, 50);
    ExpectRect(b->screenRect(), 215, 135, 80, 30);
    g->childControlWidth = g->childControlHeight = true;
    g->childForceExpandWidth = g->childForceExpandHeight = true;
    a->gameObject().AddComponent<LayoutElement>()->preferredWidth = 100;
    b->gameObject().AddComponent<LayoutElement>()->preferredWidth = 80;
    // 400 - 10 - 180 leaves 210, half for each child; the second then starts at 205 + 10 = 215.
    engine->Step();
    // Spare 210 shared: 205 and 185 wide, full height.
    ExpectRect(a->screenRect(), 0, 0, 205, 300);
    ExpectRect(b->screenRect(), 215, 0, 185, 300);
}

TEST_F(LayoutGroupTest, GridFillsRowsAndAFitterGrowsTheContent) {
    RectTransform* box = Box();
    // With the pivot at the top, the box grows downwards when the fitter changes its height: at
    // 320 high its lower edge goes to 300 - 320 = -20 and the first row stays.
    box->SetPivot({0, 1});
    box->SetAnchoredPosition({0, 300});
    auto* g = box->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Child(box, {30, 30}, "Cell" + std::to_string(i)));
    Begin();
    // Three columns take 3 × 100 + 2 × 10 = 320; a fourth would need 430 and doesn't fit in 400.
    EXPECT_EQ(g->ColumnCount(5, 400), 3);
    ExpectRect(cells[0]->screenRect(), 0, 200, 100, 100);
    ExpectRect(cells[2]->screenRect(), 220, 200, 100, 100);
    ExpectRect(cells[3]->screenRect(), 0, 90, 100, 100);
    auto* fit = box->gameObject().AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i)
        Child(box, {30, 30}, "More" + std::to_string(i));
    engine->Step();
    // Nine cells: three rows of 100 with two gaps of 10; the top edge stays in place.
    EXPECT_NEAR(box->rect().height, 320, 1e-3f);
    ExpectRect(box->screenRect(), 0, -20, 400, 320);
    ExpectRect(cells[0]->screenRect(), 0, 200, 100, 100);
}

TEST_F(LayoutGroupTest, FixedColumnCountAndAlignment) {
    RectTransform* box = Box();
    auto* g = box->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 50};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    g->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = Child(box, {1, 1});
    RectTransform* b = Child(box, {1, 1});
    RectTransform* c = Child(box, {1, 1});
    // Three cells in two columns make two rows. The block as a whole is centred, so the lone third
    // cell stays in the left column at x 150.
    Begin();
    // Block 100 × 100 centred in 400 × 300.
    ExpectRect(a->screenRect(), 150, 150, 50, 50);
    ExpectRect(b->screenRect(), 200, 150, 50, 50);
    ExpectRect(c->screenRect(), 150, 100, 50, 50);
}

TEST_F(LayoutGroupTest, FitterSizesALabelToItsText) {
    RectTransform* rt = CreateUIObject(scene(), "Label", root(), {0, 0}, {10, 10});
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = "Hello";
    t->fontSize = 20;
    t->wrap = false;
    auto* fit = rt->gameObject().AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Begin();
    // 50 is 10 for each of the five letters, and 24 is 1.2 × the font size; the starting 10 × 10
    // is gone.
    EXPECT_EQ(rt->rect().size(), (Vector2{50, 24}));
}

TEST_F(LayoutGroupTest, IgnoredChildKeepsItsPlace) {
    RectTransform* box = Box();
    box->gameObject().AddComponent<VerticalLayoutGroup>();
    RectTransform* free = Child(box, {10, 10});
    free->SetAnchoredPosition({3, 4});
    free->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    RectTransform* a = Child(box, {100, 50});
    Begin();
    ExpectRect(a->screenRect(), 0, 250, 100, 50);
    // Centre of the box plus the offset, less half the size: 200 + 3 - 5 = 198 and 150 + 4 - 5 =
    // 149. The place at the top goes to the second child.
    ExpectRect(free->screenRect(), 198, 149, 10, 10);
}

}  // namespace
}  // namespace loam::test
