/*
 * Splits tagged text into runs of one style in a single pass from left to right. Open colours and
 * sizes are kept on stacks, and bold, italic and superscript as counters; together with the base
 * style they give the style in force. Text before a tag is emitted first and the tag applied
 * after, so a tag affects only what follows it. Tags that cannot be applied leave this state
 * unchanged and stay in the text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

namespace loam {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length test keeps a single quote character from counting as both the opening and the
    // closing quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<Color> ParseColor(std::string_view v) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        uint32_t value = 0;
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // The whole string must be digits: "12zz34" stops at the first z and is refused. The same
        // end check in ParseSize refuses "20px".
        if (ec != std::errc{} || p != hex.data() + hex.size()) return std::nullopt;
        return Color::FromHex(value, hex.size() == 8);
    }
    Color c;
    if (ColorFromName(v, c)) return c;
    return std::nullopt;
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    float f = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // Written as !(f > 0) so that NaN is refused along with zero and negative sizes.
    if (ec != std::errc{} || p != v.data() + v.size() || !(f > 0)) return std::nullopt;
    return f;
}

}  // namespace

// Ignores case, and leaves `out` untouched when the name is unknown.
bool ColorFromName(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
        {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
    };
    std::string key = Lower(name);
    for (const Named& n : kNames)
        if (key == n.name) {
            out = Color::FromHex(n.rgb);
            return true;
        }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Each kind of tag has its own state, so tags may close in crossed order: <b><i>x</b>y</i>
    // makes x bold italic and y italic only.
    int bold = 0, italic = 0, sup = 0;

    // The innermost open colour or size replaces the base value, while the flags only add to it: a
    // base that is already bold cannot be switched off by a tag.
    auto current = [&] {
        TextStyle s = base;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        s.superscript = base.superscript || sup > 0;
        return s;
    };
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextStyle s = current();
        // Merging with the last run keeps tags without effect from splitting text: "a<b></b>c"
        // yields the single run "ac".
        if (!runs.empty() && runs.back().style == s)
            runs.back().text.append(piece);
        else
            runs.push_back({std::string(piece), s});
    };
    // Applies one tag body (between < and >); false when it is not a tag we know.
    auto apply = [&](std::string_view body) -> bool {
        bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        std::string_view name = body, value;
        bool hasValue = false;
        if (auto eq = body.find('='); eq != std::string_view::npos) {
            name = body.substr(0, eq);
            value = body.substr(eq + 1);
            hasValue = true;
        }
        std::string key = Lower(name);
        // A closing tag counts only while one of its kind is open, so a stray </b> returns false
        // and stays visible. So does one with a value, such as </color=red>.
        if (closing) {
            if (hasValue) return false;
            if (key == "color" && !colors.empty()) return colors.pop_back(), true;
            if (key == "size" && !sizes.empty()) return sizes.pop_back(), true;
            if (key == "b" && bold > 0) return --bold, true;
            if (key == "i" && italic > 0) return --italic, true;
            if (key == "sup" && sup > 0) return --sup, true;
            return false;
        }
        if (key == "color" && hasValue) {
            auto c = ParseColor(value);
            if (!c) return false;
            colors.push_back(*c);
            return true;
        }
        if (key == "size" && hasValue) {
            auto s = ParseSize(value);
            if (!s) return false;
            sizes.push_back(*s);
            return true;
        }
        // Refuses a value on tags that take none, such as <b=1>, as well as names not known.
        if (hasValue) return false;
        if (key == "b") return ++bold, true;
        if (key == "i") return ++italic, true;
        if (key == "sup") return ++sup, true;
        return false;
    };

    size_t i = 0, plainStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // Another '<' before the next '>' means this one opens no tag: in "a < b <i>c" the first
        // '<' stays text and <i> is still found.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a lone '<' is text
            continue;
        }
        emit(text.substr(plainStart, i - plainStart));  // in the style before the tag
        // A known tag changes the style from here on; any other stays in the text.
        plainStart = apply(text.substr(i + 1, close - i - 1)) ? close + 1 : i;
        i = close + 1;
    }
    emit(text.substr(plainStart));
    return runs;
}

}  // namespace loam
