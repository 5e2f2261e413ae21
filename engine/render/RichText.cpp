/*
 * Turns marked-up UTF-8 text into a flat list of characters, each carrying its complete style.
 * Parse keeps a stack of styles: an accepted opening tag pushes a changed copy of the top, its
 * closing tag pops it, and other text is decoded by NextCodepoint and given the top style. A tag
 * that is not accepted is not dropped but comes out as ordinary characters.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <charconv>
#include <string>

namespace loam {
namespace {

struct Named {
    const char* name;
    uint32_t rgb;
};
constexpr Named kColors[] = {{"red", 0xFF0000},    {"green", 0x008000},   {"blue", 0x0000FF},
                             {"white", 0xFFFFFF},  {"black", 0x000000},   {"yellow", 0xFFFF00},
                             {"orange", 0xFFA500}, {"grey", 0x808080},    {"gray", 0x808080},
                             {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF}, {"purple", 0x800080},
                             {"brown", 0xA52A2A},  {"lime", 0x00FF00}};

// One UTF-8 sequence from s[i]; advances i.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so three bytes. A stray
    // continuation byte matches nothing and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        // Bad or cut-off input still advances by one byte, so the caller's loop always ends.
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length marker: for three bytes 0x7F >> 3 is 0x0F. The bytes E2 82 AC
    // thus give 2, then 0x82, then 0x20AC.
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is read again as a
            // possible start of its own.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    // The cast matters because tolower is undefined for negative values, which bytes above 127 can
    // be where char is signed.
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

struct Style {
    Color color;
    float size;
    bool bold, superscript;
};

}  // namespace

bool RichText::ParseColor(std::string_view s, Color& out) {
    // Removes one pair of matching quotes; the length check keeps a lone quote from counting as
    // both ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == '#') {
        std::string_view hex = s.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        uint32_t v = 0;
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // from_chars stops at the first non-hex character without an error, so the end pointer
        // must be checked too. On failure `out` is left unchanged.
        if (ec != std::errc() || p != hex.data() + hex.size()) return false;
        out = Color::FromHex(v, hex.size() == 8);
        return true;
    }
    std::string name = Lower(s);
    for (const Named& n : kColors)
        if (name == n.name) {
            out = Color::FromHex(n.rgb);
            return true;
        }
    return false;
}

std::vector<StyledChar> RichText::Parse(std::string_view s, Color color, float size, bool bold,
                                        bool richText) {
    std::vector<StyledChar> out;
    out.reserve(s.size());
    // The bottom entry is the caller's style and is never popped. This stack and `opened` are
    // pushed and popped together, so their tops always belong to the same tag.
    std::vector<Style> stack{{color, size, bold, false}};
    // Which tag opened each pushed style, so a closing tag pops only its own kind.
    std::vector<std::string> opened{""};
    size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            size_t close = s.find('>', i + 1);
            // Without a closing bracket the rest of the text cannot hold a tag, and this character
            // is output as it is.
            if (close != std::string_view::npos) {
                std::string_view body = s.substr(i + 1, close - i - 1);
                bool closing = !body.empty() && body[0] == '/';
                std::string_view nameAndValue = closing ? body.substr(1) : body;
                size_t eq = nameAndValue.find('=');
                std::string name = Lower(nameAndValue.substr(0, eq));
                std::string_view value =
                    eq == std::string_view::npos ? std::string_view{} : nameAndValue.substr(eq + 1);
                // Starts from the current style, so nested tags add up: a size inside bold stays
                // bold.
                Style st = stack.back();
                bool known = false;
                if (closing) {
                    // Only the innermost open tag can be closed. With b opened and then i, a
                    // closing b is shown as text and both stay open.
                    if (value.empty() && stack.size() > 1 && opened.back() == name) {
                        stack.pop_back();
                        opened.pop_back();
                        known = true;
                    }
                } else if ((name == "b" || name == "i" || name == "sup") && eq == std::string_view::npos) {
                    if (name == "b") st.bold = true;
                    if (name == "sup") st.superscript = true;
                    known = true;
                } else if (name == "color" && !value.empty()) {
                    known = ParseColor(value, st.color);
                } else if (name == "size" && !value.empty()) {
                    float v = 0;
                    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
                    // The whole value must be a positive number, so 12px is refused. The
                    // assignment below is harmless then, because st is discarded unless the tag is
                    // known.
                    known = ec == std::errc() && p == value.data() + value.size() && v > 0;
                    st.size = v;
                }
                if (known) {
                    if (!closing) {
                        stack.push_back(st);
                        opened.push_back(name);
                    }
                    // Jumps past the bracket, so an accepted tag produces no characters.
                    i = close + 1;
                    continue;
                }
            }
        }
        uint32_t cp = NextCodepoint(s, i);
        const Style& st = stack.back();
        out.push_back({cp, st.color, st.size, st.bold, st.superscript});
    }
    return out;
}

}  // namespace loam
