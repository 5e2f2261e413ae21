#pragma once
// A TrueType font family (a regular face and, optionally, a bold one) with atlases made on
// demand, one per face and pixel size, so text is rasterised at the size it is shown and stays
// crisp at phone sizes. Sizes are the em height in pixels. The character set is Latin (ASCII, Latin-1),
// common punctuation, arrows and Cyrillic; other code points show as '?'.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"

namespace loam {

namespace internal {
class FontFace;
}

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the font files; nothing and `error` set when a file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& regular,
                                      const std::filesystem::path& bold = {}, std::string* error = nullptr);
    // The game's font (assets/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf), loaded once.
    static std::shared_ptr<Font> Default();

    // Sizes are clamped to 4..256 pixels. Without a bold face, bold uses the regular one.
    const FontAtlas& Atlas(int pixelSize, bool bold = false);
    bool hasBold() const { return bold_ != nullptr; }
    // Metrics at any size in pixels, without rasterising: a glyph's advance, the distance from a
    // line's top to its baseline, and from one baseline to the next.
    float Advance(uint32_t codepoint, float pixelSize, bool bold = false) const;
    float Ascent(float pixelSize) const;
    float LineHeight(float pixelSize) const;

private:
    Font() = default;
    std::unique_ptr<internal::FontFace> regular_, bold_;
    std::map<std::pair<int, bool>, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace loam
