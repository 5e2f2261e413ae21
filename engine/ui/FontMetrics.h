#pragma once
// Glyph metrics for text layout. The renderer registers the metrics of its TrueType fonts by name;
// without them (headless), FixedFontMetrics gives every glyph the same advance, so layout, wrapping
// and preferred sizes work and are predictable in tests.
#include <memory>
#include <string>
#include <string_view>

namespace loam {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one glyph at `size` pixels (size = the font's em height).
    virtual float Advance(char32_t codepoint, float size, bool bold) const = 0;
    // Distance between two baselines at `size` pixels, before the text's line spacing.
    virtual float LineHeight(float size) const = 0;
    // Distance from the top of a line to its baseline.
    virtual float Ascent(float size) const { return size * 0.8f; }

    // Metrics of a font by name; an unknown or empty name gives the default font's metrics.
    static const FontMetrics& For(std::string_view font);
    // Registers (or with null removes) a font's metrics; Register("", m) replaces the default.
    static void Register(const std::string& font, std::shared_ptr<const FontMetrics> metrics);
    static void ResetAll();
};

// Every glyph advances 0.5 × size (bold 0.55 × size); lines are 1.2 × size apart; ascent 0.8 × size.
class FixedFontMetrics : public FontMetrics {
public:
    float Advance(char32_t, float size, bool bold) const override { return size * (bold ? 0.55f : 0.5f); }
    float LineHeight(float size) const override { return size * 1.2f; }
};

}  // namespace loam
