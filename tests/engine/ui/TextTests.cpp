/*
 * Checks text measuring, wrapping, alignment and rich text with the default font metrics, where
 * the 20-unit font used here gives 10 per glyph and 24 per line. Tests change the fields of a
 * label and then call preferredWidth(), preferredHeight() or Layout(), which must reflect the
 * current fields without the scene having begun.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace loam::test {
namespace {

// Fixed metrics: a glyph advances size / 2, lines are 1.2 × size apart.
class TextTest : public UiFixture {
protected:
    Text* Label(const std::string& s, Vector2 size, float fontSize = 20) {
        RectTransform* rt = CreateUIObject(scene(), "Label", root(), {0, 0}, size);
        Text* t = rt->gameObject().AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
};

TEST_F(TextTest, PreferredSizeOfOneLine) {
    Text* t = Label("abcd", {500, 100});
    EXPECT_FLOAT_EQ(t->preferredWidth(), 40);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24);
}

TEST_F(TextTest, WrapsAtBlanksWithinTheWidth) {
    Text* t = Label("aa bb", {50, 100});
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24);  // exactly fits
    // "aa bb" needs 5 × 10 = 50, so at 40 it breaks at the blank into two lines of 24.
    t->rectTransform()->SetSizeDelta({40, 100});
    EXPECT_FLOAT_EQ(t->preferredHeight(), 48);
    EXPECT_FLOAT_EQ(t->preferredWidth(), 50);  // unwrapped
    TextLayoutResult r = t->Layout();
    ASSERT_EQ(r.lineCount, 2);
}

TEST_F(TextTest, LongWordBreaksBetweenCharacters) {
    Text* t = Label("abcdefgh", {30, 100});
    // Three glyphs fit in 30, and there is no blank to break at: "abc", "def", "gh".
    EXPECT_EQ(t->Layout().lineCount, 3);
}

TEST_F(TextTest, NoWrapOverflows) {
    Text* t = Label("aa bb cc", {30, 100});
    t->wrap = false;
    EXPECT_EQ(t->Layout().lineCount, 1);
}

TEST_F(TextTest, LineBreaksAndLineSpacing) {
    Text* t = Label("a\nb\n", {100, 100});
    t->lineSpacing = 2;
    // The final line break opens a third, empty line, which counts; each line is 24 × 2 = 48 high.
    EXPECT_FLOAT_EQ(t->preferredHeight(), 3 * 48);
}

TEST_F(TextTest, AlignmentPlacesRunsInTheRect) {
    Text* t = Label("ab", {100, 60});
    t->alignment = TextAnchor::MiddleCenter;
    TextLayoutResult r = t->Layout();
    ASSERT_EQ(r.runs.size(), 1u);
    // Rect (-50, -30, 100, 60); the 20-wide line is centred; the 24-high block too, ascent 16.
    EXPECT_FLOAT_EQ(r.runs[0].origin.x, -10);
    // The block's top is at 12 and the baseline 16 below it.
    EXPECT_FLOAT_EQ(r.runs[0].origin.y, 12 - 16);
    t->alignment = TextAnchor::LowerRight;
    r = t->Layout();
    EXPECT_FLOAT_EQ(r.runs[0].origin.x, 30);
    // The block's bottom rests on the rectangle's lower edge at -30, so its top is at -6 and the
    // baseline at -22.
    EXPECT_FLOAT_EQ(r.runs[0].origin.y, -30 + 24 - 16);
}

TEST_F(TextTest, SuperscriptIsSmallerAndRaised) {
    Text* t = Label("m<sup>3</sup>", {100, 60});
    TextLayoutResult r = t->Layout();
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_FLOAT_EQ(r.runs[1].size, 20 * TextLayout::kSupScale);
    EXPECT_FLOAT_EQ(r.runs[1].origin.y - r.runs[0].origin.y, 20 * TextLayout::kSupRaise);
    EXPECT_FLOAT_EQ(r.runs[1].origin.x - r.runs[0].origin.x, 10);
    // The raised digit advances by half its reduced size, 6 instead of 10.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 10 + 6);
}

TEST_F(TextTest, RichTextOffShowsTags) {
    Text* t = Label("<b>x</b>", {300, 60});
    t->richText = false;
    EXPECT_FLOAT_EQ(t->preferredWidth(), 8 * 10);
}

TEST_F(TextTest, RegisteredMetricsReplaceTheDefault) {
    struct Wide : FontMetrics {
        float Advance(char32_t, float size, bool) const override { return size; }
        float LineHeight(float size) const override { return size * 2; }
    };
    // Registration is by name and outlasts the label, hence the ResetAll() at the end.
    FontMetrics::Register("Wide", std::make_shared<Wide>());
    Text* t = Label("abc", {300, 60});
    t->font = "Wide";
    EXPECT_FLOAT_EQ(t->preferredWidth(), 60);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 40);
    // A name that was never registered falls back to the default metrics: 3 × 10 = 30.
    t->font = "Unknown";
    EXPECT_FLOAT_EQ(t->preferredWidth(), 30);
    FontMetrics::ResetAll();
}

}  // namespace
}  // namespace loam::test
