/*
 * Runs ParseRichText over a table of marked-up strings and compares the styled runs it returns.
 * Every case starts from the same base style, so an expected run shows just what its tags changed.
 * The table also sets out how malformed markup is treated: it stays in the text as written.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace loam {
namespace {

const TextStyle kBase{Color::white(), 36, false, false, false};

// Defaults repeat kBase, so a caller names only what the tag under test changes.
TextStyle With(Color c, float size = 36, bool bold = false, bool sup = false) {
    return {c, size, bold, false, sup};
}

struct RichCase {
    const char* name;
    const char* input;
    std::vector<TextRun> expected;
};

const Color kRed = Color::FromHex(0xff0000);
const Color kOrange = Color::FromHex(0xffa500);
const Color kHex = Color::FromHex(0x12ab34);
// The flag makes FromHex read eight digits, the last two being alpha. The table writes the same
// colour in capitals, so hex digits must parse in either case.
const Color kHexAlpha = Color::FromHex(0x12ab3480, true);

// Rules to keep: a closing tag restores the enclosing style, runs without text are dropped, and a
// rejected tag joins the text around it, so "a</b>c" is one run and not three.
const RichCase kCases[] = {
    {"plain", "Your bag is full", {{"Your bag is full", kBase}}},
    {"empty", "", {}},
    {"superscript",
     "Dig up and sell 12 m<sup>3</sup> of Gold",
     {{"Dig up and sell 12 m", kBase}, {"3", With(Color::white(), 36, false, true)}, {" of Gold", kBase}}},
    {"hex colour", "a<color=#12ab34>b</color>c", {{"a", kBase}, {"b", With(kHex)}, {"c", kBase}}},
    {"hex colour with alpha", "<color=#12AB3480>x</color>", {{"x", With(kHexAlpha)}}},
    {"named colour", "<color=red>hot</color>", {{"hot", With(kRed)}}},
    {"named colour any case, quoted", "<color=\"Orange\">o</color>", {{"o", With(kOrange)}}},
    {"size", "<size=20>small</size>big", {{"small", With(Color::white(), 20)}, {"big", kBase}}},
    {"bold", "<b>B</b>n", {{"B", With(Color::white(), 36, true)}, {"n", kBase}}},
    {"nested",
     "<color=red><b>x<size=10>y</size></b></color>",
     {{"x", With(kRed, 36, true)}, {"y", With(kRed, 10, true)}}},
    {"nested colours restore",
     "<color=red>r<color=#12ab34>g</color>r</color>",
     {{"r", With(kRed)}, {"g", With(kHex)}, {"r", With(kRed)}}},
    {"unclosed runs to the end", "<b>bold", {{"bold", With(Color::white(), 36, true)}}},
    {"unknown tag stays", "<u>x</u>", {{"<u>x</u>", kBase}}},
    {"bad colour stays", "<color=nope>x</color>", {{"<color=nope>x</color>", kBase}}},
    {"closing without opening stays", "a</b>c", {{"a</b>c", kBase}}},
    {"lone angle bracket", "1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
    {"bad size stays", "<size=-3>x", {{"<size=-3>x", kBase}}},
    {"tags only", "<b></b>", {}},
};

class RichTextTable : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTable, Parses) {
    const RichCase& c = GetParam();
    // Compares whole vectors: an extra empty run or a needlessly split one fails, even if the
    // visible text is right.
    EXPECT_EQ(ParseRichText(c.input, kBase), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Tags, RichTextTable, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
}  // namespace loam
