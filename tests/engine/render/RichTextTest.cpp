/*
 * Marked-up text is parsed here into styled characters and compared with what should remain. Parse
 * yields one entry per visible character, carrying its own size, colour and flags, and the Text
 * helper folds the entries back into a string. The table settles which tags are consumed and which
 * malformed ones stay as plain text. The other tests follow nested styles from character to
 * character and try the colour notations that ParseColor accepts or refuses.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

namespace loam {
namespace {

std::string Text(const std::vector<StyledChar>& chars) {
    std::string s;
    for (const StyledChar& c : chars)
        s += c.codepoint < 128 ? static_cast<char>(c.codepoint) : '#';
    return s;
}

struct ParseCase {
    const char* input;
    const char* text;  // characters left after the tags (non-ASCII as '#')
};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, TagsAreRemovedAndTheRestIsText) {
    auto chars = RichText::Parse(GetParam().input, Color::white(), 20, false);
    EXPECT_EQ(Text(chars), GetParam().text) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    testing::Values(ParseCase{"plain", "plain"}, ParseCase{"<b>bold</b>", "bold"},
                    ParseCase{"$5 x 2 = <size=36><color=#18FF00>$10</color></size>", "$5 x 2 = $10"},
                    ParseCase{"10 m<sup>3</sup> of Coal", "10 m3 of Coal"},
                    ParseCase{"<color=red>r</color><i>i</i>", "ri"},
                    ParseCase{"a < b", "a < b"},  // no closing bracket
                    ParseCase{"<unknown>x</unknown>", "<unknown>x</unknown>"},
                    ParseCase{"<color=#12345>x</color>", "<color=#12345>x</color>"},  // five digits
                    ParseCase{"<size=abc>x</size>", "<size=abc>x</size>"},
                    ParseCase{"<size=0>x", "<size=0>x"},
                    ParseCase{"x</b>", "x</b>"},                      // closing with nothing open
                    ParseCase{"<b>x</color>y</b>", "x</color>y"},     // mismatched close is text
                    ParseCase{"caf\xC3\xA9 \xE2\x82\xAC", "caf# #"},  // UTF-8: e acute, euro
                    ParseCase{"bad\xFFz", "bad#z"}));

TEST(RichText, StylesNestAndUnwind) {
    auto c =
        RichText::Parse("a<size=30><color=#FF0000>b<b>c</b></color>d</size>e", Color::black(), 20, false);
    ASSERT_EQ(Text(c), "abcde");
    EXPECT_EQ(c[0].size, 20);
    EXPECT_EQ(c[0].color, Color::black());
    EXPECT_EQ(c[1].size, 30);
    EXPECT_EQ(c[1].color, Color::red());
    EXPECT_FALSE(c[1].bold);
    EXPECT_TRUE(c[2].bold);
    EXPECT_EQ(c[2].color, Color::red());
    // Closing the colour restores black but leaves the size at 30 until its own tag closes, so
    // each end tag undoes just its own change.
    EXPECT_EQ(c[3].color, Color::black());
    EXPECT_EQ(c[3].size, 30);
    EXPECT_EQ(c[4].size, 20);
}

TEST(RichText, SuperscriptAndDisabledTags) {
    auto c = RichText::Parse("m<sup>3</sup>", Color::white(), 20, false);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_FALSE(c[0].superscript);
    EXPECT_TRUE(c[1].superscript);
    // The last argument switches tags off, and the markup then comes through as ordinary
    // characters.
    EXPECT_EQ(Text(RichText::Parse("<b>x</b>", Color::white(), 20, false, false)), "<b>x</b>");
}

TEST(RichText, ColourForms) {
    Color c;
    EXPECT_TRUE(RichText::ParseColor("#18FF00", c));
    EXPECT_EQ(c, Color::FromHex(0x18FF00));
    // Eight digits carry alpha in the last pair: 80 is 128, about 0.502.
    EXPECT_TRUE(RichText::ParseColor("#FF000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    // Quotes around a name are accepted, and the capital in "Red" below shows that case does not
    // matter.
    EXPECT_TRUE(RichText::ParseColor("\"yellow\"", c));
    EXPECT_EQ(c, Color::FromHex(0xFFFF00));
    EXPECT_TRUE(RichText::ParseColor("Red", c));
    EXPECT_FALSE(RichText::ParseColor("#GG0000", c));
    EXPECT_FALSE(RichText::ParseColor("chartreuse", c));
    EXPECT_FALSE(RichText::ParseColor("", c));
}

}  // namespace
}  // namespace loam
